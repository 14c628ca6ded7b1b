#pragma once
// The warning shown while the phone is shaken too hard: its object appears with a wobble and a
// warning sound rings every 1.2 seconds until a tilt check finds the shaking over.
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace engine {
class Animator;
}

class ShakeAlert : public engine::Behaviour {
 public:
  static constexpr float alertSoundInterva = 1.2f;

  /// Shows the warning and starts the ringing (nothing when it is already shown).
  void OnAlerting();
  /// The shaking stopped: the warning goes at the next ring check.
  void AlertEnd() { isAlerting_ = false; }

  bool isAlerting() const { return isAlerting_; }
  bool isRoutine() const { return isRoutine_; }

  // Scene data.
  engine::Ref<engine::Animator> alertAnimator;

 private:
  engine::Routine Ringing();

  bool isAlerting_ = false;
  bool isRoutine_ = false;
};
