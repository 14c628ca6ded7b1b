#pragma once
// The engine's lifecycle bookkeeping: which behaviours are live, which still need Start, and the
// order of the creation, enable, disable and destroy callbacks. One per App.
#include <functional>
#include <vector>

#include "engine/core/Ref.h"

namespace engine {

class Behaviour;
class Component;
class GameObject;

class Lifecycle {
 public:
  /// Lifecycle of the running app.
  static Lifecycle& Current();

  /// Brings `obj`'s subtree in line with its effective activity (runs Awake/OnEnable or OnDisable).
  static void Refresh(GameObject* obj);
  /// A component was attached to `obj`: wake it when the object is active.
  static void ComponentAdded(Component* c);
  /// A behaviour's enabled switch changed.
  static void EnabledChanged(Behaviour* b);
  /// Runs the disable and destroy callbacks of one component and removes it from its object.
  static void DestroyComponent(Component* c);
  /// Runs the disable and destroy callbacks of a subtree and deletes it.
  static void DestroyGameObject(GameObject* g);

  /// Calls Start on every behaviour that became live since the last call.
  void RunStarts();
  /// Calls Update on every live, started behaviour.
  void RunUpdate();
  /// Calls LateUpdate on every live, started behaviour.
  void RunLateUpdate();
  /// Calls FixedUpdate on every live, started behaviour.
  void RunFixedUpdate();
  /// Tells every live behaviour that the application paused or resumed.
  void BroadcastPause(bool paused);
  /// Number of behaviours that get per-frame calls.
  size_t LiveCount() const { return live_ - holes_; }

 private:
  static void MarkActive(GameObject* g, std::vector<Ref<GameObject>>& out);
  static void MarkInactive(GameObject* g, std::vector<Ref<GameObject>>& out);
  void Wake(Component* c);
  void Enable(Behaviour* b);
  void Disable(Behaviour* b);
  void Compact();
  template <class F>
  void ForEachLive(F&& f);

  std::vector<Behaviour*> list_;
  std::vector<Ref<Behaviour>> startQueue_;
  size_t live_ = 0;
  size_t holes_ = 0;
  int iterating_ = 0;
};

/// Runs a user callback, logging (not propagating) what it throws, as the platform does.
void RunGuarded(const char* what, const std::function<void()>& fn);

}  // namespace engine
