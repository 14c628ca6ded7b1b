#pragma once
// The level-phone gate: shows a notice asking the player to lay the phone flat, and once the
// phone lies level (and the in-round tutorial has been seen) waits a moment, hides the notice and
// lets the round's countdown begin.
#include <functional>
#include <memory>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace engine {
class GameObject;
}
class GyroSystem;

class HorizontalAlert : public engine::Behaviour {
 public:
  /// Seconds between the first level frame and the callback.
  static constexpr float WaitSecond = 1.5f;
  /// The flag of the in-round tutorial; the gate stays shut until it is set.
  static constexpr const char* TutorialKey = "isInGame";

  /// Shows the notice and starts watching: on the first frame with the phone level and the
  /// tutorial flag set, waits 1.5 s (without looking again), hides the notice and calls `callback`.
  void StartAlert(std::shared_ptr<GyroSystem> gyroSystem, std::function<void()> callback);
  /// True once the gate has opened.
  bool opened() const { return opened_; }

  // Scene data.
  engine::Ref<engine::GameObject> AlertObject;

 private:
  engine::Routine AlertRoutine(std::function<void()> callback);

  std::shared_ptr<GyroSystem> gyroSystem_;
  engine::RoutineHandle routine_;
  bool opened_ = false;
};
