#pragma once
// Moves its object's local position towards a target with a spring whose pull per second does
// not depend on the frame rate: each millisecond of game time takes strength/1000 of the
// remaining distance. Switches itself off on arrival (closer than 0.01), so an idle tween costs
// nothing. The list view's smooth scrolling runs on it.
//
//   Vantic::LerpTween::Begin(content->gameObject(), target, 13);
#include "engine/core/Behaviour.h"
#include "engine/core/Vector3.h"

namespace engine {
class GameObject;
}

namespace Vantic {

class LerpTween final : public engine::Behaviour {
 public:
  /// Distance below which the tween snaps to the target and stops.
  static constexpr float ARRIVE_DISTANCE = 0.01f;

  engine::Vector3 target{0, 0, 0};
  float strength = 10;

  /// Share of the remaining distance covered in a frame of `deltaSeconds` (clamped to [0, 1] s):
  /// 1 - (1 - strength/1000)^milliseconds.
  static float Spring(float strength, float deltaSeconds);
  /// Takes or adds the object's tween, aims it at `position` with `strength` and enables it.
  static LerpTween* Begin(engine::GameObject* obj, engine::Vector3 position, float strength);
  /// Disables the object's tween when it has one.
  static void Stop(engine::GameObject* obj);
  /// True while the object has a tween that is running.
  static bool IsRunning(const engine::GameObject* obj);

  void Update() override;
};

}  // namespace Vantic
