#pragma once
// Conversions between the way a phone leans and what its motion sensors read.
// Device axes: x to the screen's right, y to its top, z out of the screen. Accelerations are in g
// and point along gravity, so a phone lying flat face up reads (0, 0, -1).
#include "engine/core/Quaternion.h"
#include "engine/core/Vector2.h"
#include "engine/core/Vector3.h"

namespace engine {

class Tilt {
 public:
  /// What a phone at rest reads when gravity leans `sideways` g along its screen:
  /// (x, y, -sqrt(1 - x² - y²)). A lean longer than 1 g is cut to 1 g (the phone on its edge).
  static Vector3 AccelerationFromSideways(Vector2 sideways);
  /// Attitude of a phone whose accelerometer reads `gravity`: the smallest rotation taking device
  /// axes to a level frame in which gravity points along -z. Identity when lying flat face up, so a
  /// level phone has attitude x and y near 0 (|x|, |y| < 0.1 holds up to about 11° of lean).
  static Quaternion AttitudeFromGravity(Vector3 gravity);
  /// `v` moved towards `target` by at most `maxDelta` (straight line).
  static Vector2 MoveTowards(Vector2 v, Vector2 target, float maxDelta);
};

}  // namespace engine
