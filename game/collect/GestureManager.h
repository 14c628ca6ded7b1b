#pragma once
// The first touch as the round's screen reads it.
#include "engine/core/Vector3.h"

namespace engine {
class Camera;
}

class GestureManager {
 public:
  enum class TouchInfo { BEGIN = 0, MOVED = 1, STATIONARY = 2, ENDED = 3, CANCELED = 4, NONE = 99 };

  /// The first touch's phase, NONE without a touch.
  static TouchInfo GetTouch();
  /// The first touch's screen position (kept in touchPosition), zero without a touch.
  static engine::Vector3 GetTouchPosition();
  /// The first touch through `camera` into the world (the screen position when there is no camera).
  static engine::Vector3 GetTouchWorldPosition(const engine::Camera* camera);

  inline static engine::Vector3 touchPosition;
};
