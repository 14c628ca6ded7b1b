#pragma once
// Keeps a button non-interactable for a while after a protected click, then switches it back
// on. The wait counts game time and keeps counting while the button's object is inactive, so a
// button hidden during its lock is never left dead when it comes back.
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {
class Button;
}

namespace Vantic {

class ButtonLock final : public engine::Behaviour {
 public:
  /// Makes `button` non-interactable until `seconds` of game time have passed (a later lock
  /// that ends sooner does not shorten a running one).
  static void Lock(engine::Button* button, float seconds);
  /// True while the lock of this component's button runs.
  bool IsLocked() const { return locked_; }

  void OnEnable() override { ReleaseIfDue(); }
  void Update() override { ReleaseIfDue(); }

 private:
  void ReleaseIfDue();

  engine::Ref<engine::Button> button_;
  double until_ = 0;
  bool locked_ = false;
};

}  // namespace Vantic
