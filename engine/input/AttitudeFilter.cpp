#include "engine/input/AttitudeFilter.h"

#include <cmath>

#include "engine/input/Tilt.h"

namespace engine {

void AttitudeFilter::Update(Vector3 gravity, Vector3 rate, float dt) {
  if (!initialised_) {
    q_ = Tilt::AttitudeFromGravity(gravity);
    initialised_ = true;
    return;
  }
  if (dt <= 0) return;
  Vector3 omega = rate;
  // Trust the accelerometer only while it reads about 1 g: during a shake it measures the hand.
  float g = gravity.magnitude();
  if (g > 0.7f && g < 1.3f) {
    Vector3 measured = gravity / g;
    Vector3 predicted = q_.Inverse() * Vector3{0, 0, -1};
    omega += Vector3::Cross(measured, predicted) * kCorrection;
  }
  // q' = q · exp(ω dt / 2): the turn happens about the device's own axes.
  float angle = omega.magnitude() * dt;
  if (angle > 0) {
    Vector3 axis = omega.normalized();
    float s = std::sin(angle * 0.5f);
    q_ = q_ * Quaternion{axis.x * s, axis.y * s, axis.z * s, std::cos(angle * 0.5f)};
    float n = std::sqrt(q_.x * q_.x + q_.y * q_.y + q_.z * q_.z + q_.w * q_.w);
    q_ = {q_.x / n, q_.y / n, q_.z / n, q_.w / n};
  }
}

}  // namespace engine
