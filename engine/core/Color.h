/*
 * Holds an RGBA colour as four floats, with constexpr arithmetic that treats alpha like the other
 * channels. Nothing here clamps, so sums, differences and scaled colours can leave the [0, 1]
 * range.
 */
#pragma once
#include <cstdint>

namespace engine {

/// A linear RGBA colour with components in [0, 1].
struct Color {
  // Opaque white by default, which leaves a colour unchanged when multiplied with it.
  float r = 1, g = 1, b = 1, a = 1;

  constexpr Color() = default;
  constexpr Color(float r_, float g_, float b_, float a_ = 1) : r(r_), g(g_), b(b_), a(a_) {}

  static constexpr Color white() { return {1, 1, 1, 1}; }
  static constexpr Color black() { return {0, 0, 0, 1}; }
  static constexpr Color clear() { return {0, 0, 0, 0}; }
  /// Colour from 8-bit channels.
  static constexpr Color FromBytes(uint8_t r, uint8_t g, uint8_t b, uint8_t a = 255) {
    // 255 becomes exactly 1 and 128 about 0.502; no gamma conversion takes place.
    return {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f};
  }

  constexpr Color operator+(Color o) const { return {r + o.r, g + o.g, b + o.b, a + o.a}; }
  constexpr Color operator-(Color o) const { return {r - o.r, g - o.g, b - o.b, a - o.a}; }
  // Scales alpha as well: white times 0.5 is half transparent.
  constexpr Color operator*(float s) const { return {r * s, g * s, b * s, a * s}; }
  /// Component-wise product (tinting).
  constexpr Color operator*(Color o) const { return {r * o.r, g * o.g, b * o.b, a * o.a}; }
  // Compares exactly, so colours that differ only by rounding are unequal.
  constexpr bool operator==(const Color&) const = default;

  /// Interpolates without clamping t.
  static constexpr Color LerpUnclamped(Color x, Color y, float t) { return x + (y - x) * t; }
};

}  // namespace engine
