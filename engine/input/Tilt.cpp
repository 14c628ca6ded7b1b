#include "engine/input/Tilt.h"

#include <cmath>

namespace engine {

Vector3 Tilt::AccelerationFromSideways(Vector2 sideways) {
  float m2 = sideways.sqrMagnitude();
  if (m2 > 1.0f) {
    sideways = sideways / std::sqrt(m2);
    m2 = 1.0f;
  }
  return {sideways.x, sideways.y, -std::sqrt(1.0f - m2)};
}

Quaternion Tilt::AttitudeFromGravity(Vector3 gravity) {
  Vector3 d = gravity.normalized();
  if (d.sqrMagnitude() == 0.0f) return Quaternion::identity();  // free fall: no lean to read
  const Vector3 down{0, 0, -1};
  float dot = Vector3::Dot(d, down);
  if (dot < -0.99999f) return {1, 0, 0, 0};  // face down: half a turn about x
  // Half-angle form of the shortest arc from d to down.
  Vector3 axis = Vector3::Cross(d, down);
  Quaternion q{axis.x, axis.y, axis.z, 1.0f + dot};
  float n = std::sqrt(q.x * q.x + q.y * q.y + q.z * q.z + q.w * q.w);
  return {q.x / n, q.y / n, q.z / n, q.w / n};
}

Vector2 Tilt::MoveTowards(Vector2 v, Vector2 target, float maxDelta) {
  Vector2 d = target - v;
  float len = d.magnitude();
  if (len <= maxDelta || len == 0.0f) return target;
  return v + d / len * maxDelta;
}

}  // namespace engine
