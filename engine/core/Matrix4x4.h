/*
 * Stores a transform as four columns of four floats, so row r of column c is m[c * 4 + r]. TRS
 * puts the scaled rotation axes in the first three columns and the translation in the last,
 * operator* chains transforms, and the Multiply methods apply one without reading the bottom row.
 */
#pragma once
#include "engine/core/Quaternion.h"
#include "engine/core/Vector3.h"

namespace engine {

/// A column-major affine transform (translation, rotation, scale).
struct Matrix4x4 {
  float m[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

  static Matrix4x4 identity() { return {}; }

  /// Translation * rotation * scale.
  static Matrix4x4 TRS(Vector3 t, Quaternion q, Vector3 s) {
    Matrix4x4 r;
    // Expects a unit q. A 90 degree turn about z has z = w = 0.7071, so zz and wz are 0.5 and the
    // first column becomes (0, s.x, 0): x turns into y.
    float xx = q.x * q.x, yy = q.y * q.y, zz = q.z * q.z;
    float xy = q.x * q.y, xz = q.x * q.z, yz = q.y * q.z;
    float wx = q.w * q.x, wy = q.w * q.y, wz = q.w * q.z;
    r.m[0] = (1 - 2 * (yy + zz)) * s.x;
    r.m[1] = (2 * (xy + wz)) * s.x;
    r.m[2] = (2 * (xz - wy)) * s.x;
    r.m[3] = 0;
    r.m[4] = (2 * (xy - wz)) * s.y;
    r.m[5] = (1 - 2 * (xx + zz)) * s.y;
    r.m[6] = (2 * (yz + wx)) * s.y;
    r.m[7] = 0;
    r.m[8] = (2 * (xz + wy)) * s.z;
    r.m[9] = (2 * (yz - wx)) * s.z;
    r.m[10] = (1 - 2 * (xx + yy)) * s.z;
    r.m[11] = 0;
    r.m[12] = t.x;
    r.m[13] = t.y;
    r.m[14] = t.z;
    r.m[15] = 1;
    return r;
  }

  Matrix4x4 operator*(const Matrix4x4& o) const {
    Matrix4x4 r;
    for (int c = 0; c < 4; ++c)
      for (int rr = 0; rr < 4; ++rr) {
        float v = 0;
        // The right operand acts first: a * b moves a point by b, then by a.
        for (int k = 0; k < 4; ++k) v += m[k * 4 + rr] * o.m[c * 4 + k];
        r.m[c * 4 + rr] = v;
      }
    return r;
  }
  /// Transforms a point (applies translation).
  Vector3 MultiplyPoint(Vector3 p) const {
    return {m[0] * p.x + m[4] * p.y + m[8] * p.z + m[12], m[1] * p.x + m[5] * p.y + m[9] * p.z + m[13],
            m[2] * p.x + m[6] * p.y + m[10] * p.z + m[14]};
  }
  /// Transforms a direction (no translation).
  Vector3 MultiplyVector(Vector3 p) const {
    return {m[0] * p.x + m[4] * p.y + m[8] * p.z, m[1] * p.x + m[5] * p.y + m[9] * p.z,
            m[2] * p.x + m[6] * p.y + m[10] * p.z};
  }
  /// General inverse; returns identity for a singular matrix (a zero scale axis).
  Matrix4x4 Inverse() const;
};

}  // namespace engine
