#include "engine/core/Matrix4x4.h"

#include <cmath>

namespace engine {

Matrix4x4 Matrix4x4::Inverse() const {
  // Affine inverse via the 3x3 block; a zero-scale axis (scale z of 0 is common in 2D) is treated
  // as scale 1 on that axis so x/y stay invertible.
  const float* a = m;
  float c00 = a[0], c01 = a[4], c02 = a[8];
  float c10 = a[1], c11 = a[5], c12 = a[9];
  float c20 = a[2], c21 = a[6], c22 = a[10];
  bool zDegenerate = std::fabs(c02) + std::fabs(c12) + std::fabs(c22) < 1e-12f;
  if (zDegenerate) c22 = 1;
  float det = c00 * (c11 * c22 - c12 * c21) - c01 * (c10 * c22 - c12 * c20) + c02 * (c10 * c21 - c11 * c20);
  Matrix4x4 r;
  if (std::fabs(det) < 1e-20f) return r;
  float inv = 1.0f / det;
  float i00 = (c11 * c22 - c12 * c21) * inv, i01 = (c02 * c21 - c01 * c22) * inv, i02 = (c01 * c12 - c02 * c11) * inv;
  float i10 = (c12 * c20 - c10 * c22) * inv, i11 = (c00 * c22 - c02 * c20) * inv, i12 = (c02 * c10 - c00 * c12) * inv;
  float i20 = (c10 * c21 - c11 * c20) * inv, i21 = (c01 * c20 - c00 * c21) * inv, i22 = (c00 * c11 - c01 * c10) * inv;
  r.m[0] = i00; r.m[4] = i01; r.m[8] = i02;
  r.m[1] = i10; r.m[5] = i11; r.m[9] = i12;
  r.m[2] = i20; r.m[6] = i21; r.m[10] = i22;
  float tx = a[12], ty = a[13], tz = a[14];
  r.m[12] = -(i00 * tx + i01 * ty + i02 * tz);
  r.m[13] = -(i10 * tx + i11 * ty + i12 * tz);
  r.m[14] = -(i20 * tx + i21 * ty + i22 * tz);
  return r;
}

}  // namespace engine
