/*
 * Owns the started coroutines and drives them: Start runs the first step, Tick resumes those whose
 * wait is over, and Finish ends one and resumes the routines waiting for it. Entries are only
 * marked finished at first and are removed at the end of Tick, because callers up the stack may
 * still refer to them. Delayed calls live in a separate list that Tick serves after the routines.
 * Counters on the owning behaviour let the stop and cancel calls return early when there is
 * nothing to do.
 */
#include "engine/core/RoutineScheduler.h"

#include <algorithm>

#include "engine/core/App.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"

namespace engine {

RoutineScheduler::RoutineScheduler() = default;

RoutineScheduler::~RoutineScheduler() { Clear(); }

RoutineScheduler* RoutineScheduler::Current() {
  App* app = App::Current();
  return app ? &app->routines() : nullptr;
}

RoutineHandle RoutineScheduler::Start(Behaviour* owner, Routine routine) {
  if (!routine) return {};
  auto entry = std::make_unique<Entry>();
  Entry& e = *entry;
  e.h = routine.Release();
  e.owner = owner;
  e.id = nextId_++;
  // Set before the first step, because a co_await in that step passes this id on as parent or
  // waiter.
  e.h.promise().id = e.id;
  byId_[e.id] = &e;
  // The list holds pointers, so e and the address in byId_ stay valid when a nested Start makes
  // the vector grow.
  entries_.push_back(std::move(entry));
  ++running_;
  if (owner) ++owner->routineCount_;
  uint64_t id = e.id;
  // The first step runs inside the start call, as the game's code expects.
  Resume(e);
  return RoutineHandle(id);
}

RoutineHandle RoutineScheduler::StartChild(uint64_t parentId, Routine routine) {
  auto it = byId_.find(parentId);
  // A child belongs to its parent's owner, so stopping that owner's routines ends both. An unknown
  // parent gives no owner, and the next Tick then ends the child if it is still waiting.
  Behaviour* owner = it != byId_.end() ? it->second->owner.Get() : nullptr;
  return Start(owner, std::move(routine));
}

void RoutineScheduler::AddWaiter(uint64_t id, uint64_t waiterId) {
  auto it = byId_.find(id);
  if (it != byId_.end() && !it->second->finished) it->second->waiters.push_back(waiterId);
}

bool RoutineScheduler::IsRunning(uint64_t id) const {
  auto it = byId_.find(id);
  return it != byId_.end() && !it->second->finished;
}

void RoutineScheduler::Stop(uint64_t id) {
  auto it = byId_.find(id);
  if (it == byId_.end() || it->second->finished) return;
  Finish(*it->second);
}

void RoutineScheduler::StopAll(const Behaviour* owner) {
  if (!owner || owner->routineCount_ == 0) return;
  // Indexed, with the size read anew each time, because Finish can resume a waiter that starts
  // further routines.
  for (size_t i = 0; i < entries_.size() && owner->routineCount_ > 0; ++i) {
    Entry& e = *entries_[i];
    if (!e.finished && e.owner.Get() == owner) Finish(e);
  }
}

void RoutineScheduler::Finish(Entry& e) {
  if (e.finished) return;
  // Marked before the frame is destroyed, so a Stop issued from a destructor in that frame returns
  // early. A child this routine was waiting for is not stopped and runs on.
  e.finished = true;
  --running_;
  if (Behaviour* b = e.owner.Get()) --b->routineCount_;
  // A coroutine cannot be destroyed while it executes; when it stops itself, Resume frees the
  // frame after it suspends.
  if (!e.running) {
    e.h.destroy();
    e.h = {};
  }
  needsCompact_ = true;
  // Whoever waited for this routine goes on now, in the same frame.
  auto waiters = std::move(e.waiters);
  for (uint64_t w : waiters) {
    auto it = byId_.find(w);
    if (it == byId_.end()) continue;
    Entry& p = *it->second;
    // Resumes a waiter only while it is still suspended on this very routine, since its
    // registration may be out of date.
    if (!p.finished && !p.running && p.h && p.h.promise().kind == Routine::WaitKind::Child &&
        p.h.promise().child == e.id)
      Resume(p);
  }
  // Finished entries stay listed (as finished) until the next pass compacts them, so no caller
  // up the stack holds a dangling entry.
}

void RoutineScheduler::Resume(Entry& e) {
  e.running = true;
  e.h.promise().kind = Routine::WaitKind::None;
  e.h.resume();
  e.running = false;
  // Readable even after the last step: the final suspend keeps the frame alive until it is
  // destroyed explicitly.
  auto& pr = e.h.promise();
  if (pr.error) {
    try {
      std::rethrow_exception(pr.error);
    } catch (const std::exception& ex) {
      Debug::LogErrorFormat("routine stopped by an exception: {}", ex.what());
    } catch (...) {
      Debug::LogError("routine stopped by an unknown exception");
    }
    pr.error = nullptr;
    if (!e.finished) Finish(e);
  }
  if (e.finished) {
    // Stopped while it ran: its frame can go now that it is suspended.
    if (e.h) {
      e.h.destroy();
      e.h = {};
    }
    return;
  }
  if (e.h.done()) Finish(e);
}

bool RoutineScheduler::IsReady(const Entry& e) {
  const auto& p = e.h.promise();
  uint64_t frame = Time::frameCount();
  // Tested before the frame check so that a parent can go on in the frame its child ends. The
  // other kinds need a later frame: a wait begun in frame 7 resumes in frame 8 at the earliest,
  // even for zero seconds.
  if (p.kind == Routine::WaitKind::Child) return !IsRunning(p.child);
  if (frame <= p.suspendFrame) return false;
  switch (p.kind) {
    case Routine::WaitKind::None:
    case Routine::WaitKind::Frame: return true;
    // The small tolerance keeps a rounding error in the time sum from costing an extra frame.
    case Routine::WaitKind::GameTime: return Time::timeAsDouble() + 1e-9 >= p.target;
    case Routine::WaitKind::RealTime: return Time::realtimeAsDouble() + 1e-9 >= p.target;
    case Routine::WaitKind::Until:
    case Routine::WaitKind::Poll: return p.pred();
    case Routine::WaitKind::While: return !p.pred();
    case Routine::WaitKind::Child: return true;
  }
  return true;
}

void RoutineScheduler::Tick() {
  // Fixed up front, so routines started during this pass are first polled in the next one.
  size_t n = entries_.size();
  for (size_t i = 0; i < n; ++i) {
    Entry& e = *entries_[i];
    if (e.finished || e.running) continue;
    Behaviour* owner = e.owner.Get();
    // Looks at the object's activity and not at the behaviour's enabled switch, so a merely
    // disabled behaviour keeps its routines.
    if (!owner || !owner->gameObject() || !owner->gameObject()->activeInHierarchy()) {
      // The owner went away without telling us (destroyed): the routine ends with it.
      Finish(e);
      continue;
    }
    bool ready;
    try {
      ready = IsReady(e);
    } catch (const std::exception& ex) {
      Debug::LogErrorFormat("routine wait condition threw: {}", ex.what());
      Finish(e);
      continue;
    }
    if (ready) Resume(e);
  }

  // Delayed calls: index loop, the list may grow while calls run.
  if (!delayed_.empty()) {
    for (size_t i = 0; i < delayed_.size(); ++i) {
      Delayed& d = delayed_[i];
      if (d.cancelled) continue;
      double now = d.realtime ? Time::realtimeAsDouble() : Time::timeAsDouble();
      if (now + 1e-9 < d.due) continue;
      // Marked, uncounted and moved out before it runs: the call may add delayed calls and
      // reallocate the list, after which d must not be used.
      d.cancelled = true;
      Behaviour* owner = d.owner.Get();
      if (owner) --owner->delayedCount_;
      auto fn = std::move(d.fn);
      if (owner && fn) fn();
    }
    std::erase_if(delayed_, [](const Delayed& d) { return d.cancelled; });
  }
  if (needsCompact_) Compact();
}

void RoutineScheduler::Compact() {
  needsCompact_ = false;
  std::erase_if(entries_, [this](const std::unique_ptr<Entry>& e) {
    // A finished entry that is still executing stays for a later pass, because Resume up the stack
    // uses it.
    if (!e->finished || e->running) return false;
    // The map holds plain pointers, so its record has to go together with the entry.
    byId_.erase(e->id);
    return true;
  });
}

void RoutineScheduler::AddDelayedCall(Behaviour* owner, std::function<void()> fn, float delay, bool realtime) {
  if (!owner) return;
  double now = realtime ? Time::realtimeAsDouble() : Time::timeAsDouble();
  delayed_.push_back({Ref<Behaviour>(owner), owner, std::move(fn), now + delay, realtime, false});
  ++owner->delayedCount_;
}

void RoutineScheduler::CancelDelayedCalls(const Behaviour* owner) {
  if (!owner || owner->delayedCount_ == 0) return;
  // Entries are marked and not erased, since Tick may be walking this list. The address is
  // compared first, and the handle then rules out a destroyed behaviour whose address was reused.
  // Clearing fn releases its captures at once.
  for (auto& d : delayed_)
    if (!d.cancelled && d.ownerKey == owner && d.owner.Get() == owner) {
      d.cancelled = true;
      d.fn = nullptr;
    }
  const_cast<Behaviour*>(owner)->delayedCount_ = 0;
}

bool RoutineScheduler::HasDelayedCalls(const Behaviour* owner) const { return owner && owner->delayedCount_ > 0; }

// Unlike Finish, this wakes no waiters, so ending one routine here does not resume another.
void RoutineScheduler::Clear() {
  for (auto& e : entries_) {
    if (e->h && !e->running) {
      e->h.destroy();
      e->h = {};
    }
    if (!e->finished) {
      e->finished = true;
      if (Behaviour* b = e->owner.Get()) --b->routineCount_;
    }
  }
  entries_.clear();
  byId_.clear();
  delayed_.clear();
  running_ = 0;
}

}  // namespace engine
