#pragma once
// How the physics world reads transforms: a cheap stamp that changes whenever the transform or
// one of its ancestors changes (so unmoved bodies cost no matrix work), and the 2D pose.
#include <cmath>
#include <cstdint>

#include "engine/core/Mathf.h"
#include "engine/core/Transform.h"
#include "engine/core/Vector2.h"

namespace engine::detail {

/// Mix of the versions of `t` and its ancestors; `depth` receives the number of ancestors.
inline uint64_t TransformStamp(const Transform* t, int& depth) {
  uint64_t h = reinterpret_cast<uintptr_t>(t);
  depth = -1;
  for (; t; t = t->parent()) {
    // Versions only grow, and an odd multiplier keeps every single change visible in the mix.
    h = h * 0x9E3779B97F4A7C15ull + t->version() + 1;
    ++depth;
  }
  return h;
}

struct Pose2D {
  Vector2 position;
  float angle = 0;  // radians, counter-clockwise
};

/// World position and rotation about z of `t`.
inline Pose2D ReadPose(const Transform* t) {
  Pose2D p;
  Vector3 w = t->position();
  p.position = {w.x, w.y};
  Quaternion q = t->rotation();
  // Angle about z of the world rotation (exact for the flat rotations 2D objects use).
  p.angle = std::atan2(2.0f * (q.w * q.z + q.x * q.y), 1.0f - 2.0f * (q.y * q.y + q.z * q.z));
  return p;
}

/// Rotation of `angle` radians about z.
inline Quaternion RotationZ(float angle) {
  float h = angle * 0.5f;
  return {0, 0, std::sin(h), std::cos(h)};
}

inline bool Finite(Vector2 v) { return std::isfinite(v.x) && std::isfinite(v.y); }

}  // namespace engine::detail
