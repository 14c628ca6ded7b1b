/*
 * Turns each co_await in a routine into a wait record in its promise: a kind plus a deadline,
 * condition or child id. RoutineScheduler later reads that record to decide when to resume. A
 * Suspend built with true lets the routine run on without pausing.
 */
#include "engine/core/Routine.h"

#include "engine/core/RoutineScheduler.h"
#include "engine/core/Time.h"

namespace engine {

bool RoutineHandle::IsRunning() const {
  auto* s = RoutineScheduler::Current();
  return s && id_ != 0 && s->IsRunning(id_);
}

using P = Routine::promise_type;

P::Suspend P::Wait(WaitKind k) {
  kind = k;
  suspendFrame = Time::frameCount();
  return Suspend{false};
}

P::Suspend P::await_transform(NextFrame) { return Wait(WaitKind::Frame); }

P::Suspend P::await_transform(WaitForSeconds w) {
  target = Time::timeAsDouble() + w.seconds;
  return Wait(WaitKind::GameTime);
}

P::Suspend P::await_transform(WaitForSecondsRealtime w) {
  target = Time::realtimeAsDouble() + w.seconds;
  return Wait(WaitKind::RealTime);
}

P::Suspend P::await_transform(WaitUntil w) {
  pred = std::move(w.pred);
  return Wait(WaitKind::Until);
}

P::Suspend P::await_transform(WaitWhile w) {
  pred = std::move(w.pred);
  return Wait(WaitKind::While);
}

P::Suspend P::PollUntil(std::function<bool()> done) {
  // Work that is already done costs no frame, unlike WaitUntil, whose condition is first tested on
  // a later frame.
  if (done()) return Suspend{true};
  pred = std::move(done);
  return Wait(WaitKind::Poll);
}

P::Suspend P::await_transform(Routine routine) {
  auto* s = RoutineScheduler::Current();
  if (!s || !routine) return Suspend{true};
  // StartChild runs the child's first step right here; if that finishes it, the handle overload
  // finds it not running and the parent continues at once.
  RoutineHandle h = s->StartChild(id, std::move(routine));
  return await_transform(h);
}

P::Suspend P::await_transform(RoutineHandle h) {
  auto* s = RoutineScheduler::Current();
  if (!s || !s->IsRunning(h.id())) return Suspend{true};
  child = h.id();
  s->AddWaiter(h.id(), id);
  return Wait(WaitKind::Child);
}

}  // namespace engine
