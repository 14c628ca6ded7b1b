/*
 * Turns changes of activity, enabled flags and destruction into guarded callbacks, and drives the
 * update passes. Refresh flips the flags of a subtree, then wakes or disables its components.
 * Enable puts a behaviour in list_ and queues its Start, RunStarts drains that queue, and the
 * passes visit only started entries. Destruction ends activity first, then runs OnDestroy, then
 * removes. Callbacks may destroy or switch objects, so subtree walks hold Ref handles and check
 * them again before use.
 */
#include "engine/core/Lifecycle.h"

#include <array>
#include <exception>

#include "engine/core/App.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/RoutineScheduler.h"

namespace engine {

// A thrown exception ends only this callback: it is logged and the caller carries on with the next
// one.
void RunGuarded(const char* what, const std::function<void()>& fn) {
  try {
    fn();
  } catch (const std::exception& e) {
    Debug::LogErrorFormat("exception in {}: {}", what, e.what());
  } catch (...) {
    Debug::LogErrorFormat("unknown exception in {}", what);
  }
}

namespace {
// Calls a member callback of a component with the same guard, without a std::function per call.
template <class T, class F>
void Guard(const char* what, T* obj, F f) {
  try {
    (obj->*f)();
  } catch (const std::exception& e) {
    Debug::LogErrorFormat("exception in {} of {}: {}", what, obj->name(), e.what());
  } catch (...) {
    Debug::LogErrorFormat("unknown exception in {} of {}", what, obj->name());
  }
}

// Handles to an object's components taken before callbacks run, since a callback may add or
// destroy components. Most objects have few components: no allocation for those.
class ComponentSnapshot {
 public:
  // Six components fit inline; with seven, all seven handles go to the heap and the inline array
  // stays empty.
  explicit ComponentSnapshot(const std::vector<std::unique_ptr<Component>>& comps) : n_(comps.size()) {
    if (n_ > kInline) heap_.reserve(n_);
    for (size_t i = 0; i < n_; ++i) {
      if (n_ > kInline) heap_.emplace_back(comps[i].get());
      else inline_[i] = comps[i].get();
    }
  }
  size_t size() const { return n_; }
  // Null once the component taken at this position has been destroyed.
  Component* operator[](size_t i) const { return n_ > kInline ? heap_[i].Get() : inline_[i].Get(); }

 private:
  static constexpr size_t kInline = 6;
  size_t n_;
  std::array<Ref<Component>, kInline> inline_{};
  std::vector<Ref<Component>> heap_;
};

void CollectSubtree(GameObject* g, std::vector<Ref<GameObject>>& out) {
  out.emplace_back(g);
  for (auto& ch : g->children()) CollectSubtree(ch.get(), out);
}
}  // namespace

Lifecycle& Lifecycle::Current() { return App::Require().lifecycle(); }

// Flags first (so callbacks see a consistent hierarchy), then callbacks in hierarchy order.
void Lifecycle::MarkActive(GameObject* g, std::vector<Ref<GameObject>>& out) {
  // Setting the flag before recursing matters, because each child's ShouldBeActive reads it. A
  // child switched off ends the walk there, and its subtree stays inactive.
  if (!g->ShouldBeActive() || g->activeInHierarchy_) return;
  g->activeInHierarchy_ = true;
  out.emplace_back(g);
  for (auto& ch : g->children_) MarkActive(ch.get(), out);
}

void Lifecycle::MarkInactive(GameObject* g, std::vector<Ref<GameObject>>& out) {
  if (!g->activeInHierarchy_) return;
  g->activeInHierarchy_ = false;
  out.emplace_back(g);
  for (auto& ch : g->children_) MarkInactive(ch.get(), out);
}

void Lifecycle::Refresh(GameObject* obj) {
  if (!obj) return;
  bool should = obj->ShouldBeActive();
  // For example, SetActive(true) under an inactive parent changes activeSelf_ but stops here
  // without callbacks.
  if (should == obj->activeInHierarchy_) return;
  Lifecycle& lc = Current();
  std::vector<Ref<GameObject>> nodes;
  nodes.reserve(obj->children_.empty() ? 1 : 8);
  if (should) {
    MarkActive(obj, nodes);
    for (auto& ref : nodes) {
      GameObject* g = ref.Get();
      // An earlier node's callback may have destroyed this one or switched it off again.
      if (!g || !g->activeInHierarchy_) continue;
      ComponentSnapshot comps(g->components_);
      for (size_t i = 0; i < comps.size(); ++i) {
        Component* c = comps[i];
        if (c && g->activeInHierarchy_ && !c->IsDestroyRequested()) lc.Wake(c);
      }
    }
  } else {
    MarkInactive(obj, nodes);
    auto* sched = RoutineScheduler::Current();
    for (auto& ref : nodes) {
      GameObject* g = ref.Get();
      if (!g || g->activeInHierarchy_) continue;
      ComponentSnapshot comps(g->components_);
      for (size_t i = 0; i < comps.size(); ++i) {
        Component* c = comps[i];
        Behaviour* b = c ? c->AsBehaviour() : nullptr;
        if (!b) continue;
        // Deactivation ends the object's routines; disabling a component does not.
        if (sched) sched->StopAll(b);
        lc.Disable(b);
      }
    }
  }
}

void Lifecycle::ComponentAdded(Component* c) {
  GameObject* g = c->gameObject();
  if (g && g->activeInHierarchy_) Current().Wake(c);
}

void Lifecycle::EnabledChanged(Behaviour* b) {
  GameObject* g = b->gameObject();
  // Before Awake a change of enabled_ is only stored; Wake reads it later.
  if (!g || !g->activeInHierarchy_ || !b->awakeCalled_) return;
  if (b->enabled_)
    Current().Enable(b);
  else
    Current().Disable(b);
}

void Lifecycle::Wake(Component* c) {
  Ref<Component> ref(c);
  if (!c->awakeCalled_) {
    // Set before the call, so a nested Wake from inside Awake cannot run it twice.
    c->awakeCalled_ = true;
    Guard("Awake", c, &Component::Awake);
  }
  if (!ref) return;
  if (auto* b = c->AsBehaviour(); b && b->enabled_ && b->gameObject()->activeInHierarchy_) Enable(b);
}

// enabledCalled_ pairs each OnEnable with one OnDisable. The stored updateIndex_ lets Disable find
// the entry without a search.
void Lifecycle::Enable(Behaviour* b) {
  if (b->enabledCalled_) return;
  b->enabledCalled_ = true;
  b->updateIndex_ = static_cast<int>(list_.size());
  list_.push_back(b);
  ++live_;
  if (!b->startCalled_ && !b->startQueued_) {
    b->startQueued_ = true;
    startQueue_.emplace_back(b);
  }
  Guard("OnEnable", b, &Behaviour::OnEnable);
}

void Lifecycle::Disable(Behaviour* b) {
  if (!b->enabledCalled_) return;
  b->enabledCalled_ = false;
  if (b->updateIndex_ >= 0) {
    // The slot is emptied, not erased, so a running pass and the other behaviours' indices stay
    // valid.
    list_[static_cast<size_t>(b->updateIndex_)] = nullptr;
    b->updateIndex_ = -1;
    ++holes_;
  }
  Guard("OnDisable", b, &Behaviour::OnDisable);
  // With 65 holes, a list of 129 entries is compacted (130 > 129) but one of 130 is not.
  if (iterating_ == 0 && holes_ > 64 && holes_ * 2 > list_.size()) Compact();
}

// Closes gaps in place and keeps the order: [A, null, B] becomes [A, B], and B's index drops from
// 2 to 1. It must not run during a pass, which walks by position.
void Lifecycle::Compact() {
  size_t w = 0;
  for (size_t r = 0; r < list_.size(); ++r) {
    if (Behaviour* b = list_[r]) {
      b->updateIndex_ = static_cast<int>(w);
      list_[w++] = b;
    }
  }
  list_.resize(w);
  live_ = w;
  holes_ = 0;
}

void Lifecycle::RunStarts() {
  // Behaviours enabled by a Start call land in the emptied queue and start in a later round of
  // this same call.
  while (!startQueue_.empty()) {
    std::vector<Ref<Behaviour>> batch;
    batch.swap(startQueue_);
    for (auto& ref : batch) {
      Behaviour* b = ref.Get();
      if (!b) continue;
      b->startQueued_ = false;
      // One disabled before its turn is dropped; with startQueued_ cleared, its next Enable queues
      // it again.
      if (b->startCalled_ || !b->enabledCalled_) continue;
      b->startCalled_ = true;
      Guard("Start", b, &Behaviour::Start);
    }
  }
}

template <class F>
void Lifecycle::ForEachLive(F&& f) {
  ++iterating_;
  size_t n = list_.size();  // behaviours that go live during the pass wait for the next frame
  for (size_t i = 0; i < n; ++i) {
    Behaviour* b = list_[i];
    if (b && b->startCalled_) f(b);
  }
  --iterating_;
  // Only the outermost pass compacts, here for even a single hole.
  if (iterating_ == 0 && holes_ > 0) Compact();
}

void Lifecycle::RunUpdate() {
  ForEachLive([](Behaviour* b) { Guard("Update", b, &Behaviour::Update); });
}

void Lifecycle::RunLateUpdate() {
  ForEachLive([](Behaviour* b) { Guard("LateUpdate", b, &Behaviour::LateUpdate); });
}

void Lifecycle::RunFixedUpdate() {
  ForEachLive([](Behaviour* b) { Guard("FixedUpdate", b, &Behaviour::FixedUpdate); });
}

void Lifecycle::BroadcastPause(bool paused) {
  ForEachLive([paused](Behaviour* b) {
    // Guard takes callbacks without arguments, so the paused flag goes through RunGuarded.
    RunGuarded("OnApplicationPause", [&] { b->OnApplicationPause(paused); });
  });
}

void Lifecycle::DestroyComponent(Component* c) {
  if (!c || c->destroyed_) return;
  GameObject* g = c->gameObject();
  if (c == g->transform()) {
    // A transform cannot leave its object; destroying it destroys the object.
    DestroyGameObject(g);
    return;
  }
  // Set before any callback, so a destroy request made from OnDisable or OnDestroy returns at
  // once.
  c->destroyed_ = true;
  Ref<Component> ref(c);
  if (auto* b = c->AsBehaviour()) {
    if (auto* s = RoutineScheduler::Current()) {
      s->StopAll(b);
      s->CancelDelayedCalls(b);
    }
    if (App::Current()) Current().Disable(b);
  }
  if (c->awakeCalled_ && ref) Guard("OnDestroy", c, &Component::OnDestroy);
  if (Component* still = ref.Get()) g->RemoveComponent(still);
}

void Lifecycle::DestroyGameObject(GameObject* g) {
  if (!g) return;
  Ref<GameObject> self(g);
  // Leave the hierarchy's active state first (OnDisable for the subtree).
  g->constructing_ = true;  // keeps it inactive while its callbacks run
  Refresh(g);
  if (!self) return;
  std::vector<Ref<GameObject>> nodes;
  nodes.reserve(g->children_.empty() ? 1 : 8);
  // Inactive descendants are collected too, since they may have been awake earlier and need
  // OnDestroy. Parents come before their children.
  CollectSubtree(g, nodes);
  auto* sched = RoutineScheduler::Current();
  for (auto& nref : nodes) {
    GameObject* n = nref.Get();
    if (!n) continue;
    ComponentSnapshot comps(n->components_);
    for (size_t i = 0; i < comps.size(); ++i) {
      Component* c = comps[i];
      // Skips components already destroyed by an earlier callback, so OnDestroy runs at most once.
      if (!c || c->destroyed_) continue;
      c->destroyed_ = true;
      if (auto* b = c->AsBehaviour(); b && sched) {
        sched->StopAll(b);
        sched->CancelDelayedCalls(b);
      }
      if (c->awakeCalled_) Guard("OnDestroy", c, &Component::OnDestroy);
    }
  }
  // Detaching the top object is enough, as it owns the rest of the subtree.
  if (GameObject* still = self.Get()) still->Detach();
}

}  // namespace engine
