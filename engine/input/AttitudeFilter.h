#pragma once
// Attitude from a gyroscope and an accelerometer: the gyroscope's turn rates are integrated, and
// the accelerometer's gravity pulls the estimate back to level so that it cannot drift.
#include "engine/core/Quaternion.h"
#include "engine/core/Vector3.h"

namespace engine {

class AttitudeFilter {
 public:
  /// Pull of the accelerometer (per second). Small enough to ride out a shake, large enough to
  /// cancel gyroscope drift within a few seconds.
  static constexpr float kCorrection = 2.0f;

  /// Forgets the estimate; the next reading starts from the accelerometer's lean.
  void Reset() { initialised_ = false; }
  /// One reading: `gravity` in g and `rate` in radians per second, both in device axes.
  void Update(Vector3 gravity, Vector3 rate, float dt);
  /// The estimate (see Tilt::AttitudeFromGravity for the frame); identity before any reading.
  Quaternion attitude() const { return q_; }

 private:
  Quaternion q_ = Quaternion::identity();
  bool initialised_ = false;
};

}  // namespace engine
