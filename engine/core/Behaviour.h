#pragma once
// A component with an enabled switch, per-frame steps and stepwise routines.
#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Routine.h"

namespace engine {

class Behaviour : public Component {
 public:
  Behaviour();
  ~Behaviour() override;

  /// The component's own switch.
  bool enabled() const { return enabled_; }
  /// Turns the component on or off; OnEnable/OnDisable run when the effective state changes.
  void SetEnabled(bool value);
  /// Enabled and its object active in the hierarchy.
  bool isActiveAndEnabled() const;

  virtual void OnEnable() {}
  virtual void Start() {}
  virtual void Update() {}
  virtual void LateUpdate() {}
  virtual void FixedUpdate() {}
  virtual void OnDisable() {}
  /// Application went to the background (true) or came back (false).
  virtual void OnApplicationPause(bool /*paused*/) {}

  /// Starts a stepwise routine owned by this component; its first step runs inside this call.
  /// Refused (with an error logged) when the object is inactive. Returns a handle to the routine.
  RoutineHandle StartCoroutine(Routine routine);
  /// Stops one routine of this component (safe from inside that routine).
  void StopCoroutine(const RoutineHandle& handle);
  /// Stops every routine of this component.
  void StopAllCoroutines();

  /// Calls fn after `delay` seconds of game time, unless this component is gone by then.
  void Invoke(std::function<void()> fn, float delay);
  /// Calls fn after `delay` seconds of real time, unless this component is gone by then.
  void InvokeRealtime(std::function<void()> fn, float delay);
  /// Cancels every pending delayed call of this component.
  void CancelInvoke();
  /// True while a delayed call of this component is pending.
  bool IsInvoking() const;

  bool startCalled() const { return startCalled_; }
  Behaviour* AsBehaviour() override { return this; }

 private:
  friend class Lifecycle;
  friend class RoutineScheduler;
  int routineCount_ = 0;  // running routines it owns; lets StopAll skip the common empty case
  int delayedCount_ = 0;  // pending delayed calls it owns
  bool enabled_ = true;
  bool startCalled_ = false;
  bool startQueued_ = false;
  bool enabledCalled_ = false;  // OnEnable ran and OnDisable has not yet
  int updateIndex_ = -1;        // position in the per-frame list, -1 when not listed
};

}  // namespace engine
