#pragma once
// Scalar helpers shared by the engine's vector, colour and tween code.
#include <algorithm>
#include <cmath>
#include <numbers>

namespace engine::Mathf {

inline constexpr float PI = std::numbers::pi_v<float>;
inline constexpr float Deg2Rad = PI / 180.0f;
inline constexpr float Rad2Deg = 180.0f / PI;
inline constexpr float Epsilon = 1.17549435e-38f;

/// Clamps v into [lo, hi].
inline float Clamp(float v, float lo, float hi) { return std::min(std::max(v, lo), hi); }
/// Clamps v into [0, 1].
inline float Clamp01(float v) { return Clamp(v, 0.0f, 1.0f); }
/// Linear interpolation with t clamped to [0, 1].
inline float Lerp(float a, float b, float t) { return a + (b - a) * Clamp01(t); }
/// Linear interpolation without clamping t.
inline float LerpUnclamped(float a, float b, float t) { return a + (b - a) * t; }
/// True when a and b differ by less than a tolerance scaled to their size.
inline bool Approximately(float a, float b) {
  return std::fabs(b - a) < std::max(1e-6f * std::max(std::fabs(a), std::fabs(b)), Epsilon * 8.0f);
}
/// Moves current towards target by at most maxDelta.
inline float MoveTowards(float current, float target, float maxDelta) {
  if (std::fabs(target - current) <= maxDelta) return target;
  return current + (target > current ? maxDelta : -maxDelta);
}
/// Smallest integer not below v.
inline int CeilToInt(float v) { return static_cast<int>(std::ceil(v)); }
/// Largest integer not above v.
inline int FloorToInt(float v) { return static_cast<int>(std::floor(v)); }
/// Nearest integer (halves go to the even neighbour, as banker's rounding does).
inline int RoundToInt(float v) { return static_cast<int>(std::nearbyint(v)); }
/// Wraps t into [0, length).
inline float Repeat(float t, float length) { return Clamp(t - std::floor(t / length) * length, 0.0f, length); }
/// Bounces t back and forth in [0, length].
inline float PingPong(float t, float length) {
  t = Repeat(t, length * 2.0f);
  return length - std::fabs(t - length);
}

}  // namespace engine::Mathf
