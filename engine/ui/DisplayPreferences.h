#pragma once
// Process-wide display preferences every UI component honours: the text scale (each Text draws
// its glyphs and its box that many times larger, grown away from its alignment point, so a label
// that fits at scale 1 still fits) and reduced motion (animations that only decorate stop or are
// shortened; see docs/ARCHITECTURE.md for how a screen honours it). Both apply from the next
// frame on; nothing here is stored — the game keeps them in its preference store.
namespace engine {

class DisplayPreferences {
 public:
  /// The smallest and largest text scale accepted (others are clamped).
  static constexpr float kMinTextScale = 0.5f;
  static constexpr float kMaxTextScale = 2.0f;

  /// Factor on every label's font size and box (1 by default).
  static float textScale();
  /// Sets the factor, clamped to [kMinTextScale, kMaxTextScale]; a non-finite value leaves 1.
  static void SetTextScale(float scale);

  /// True when the player asked for less movement on screen.
  static bool reducedMotion();
  static void SetReducedMotion(bool on);
  /// `seconds` of an animation that only decorates, shortened when motion is reduced (a fifth of
  /// it, at most 0.15 s); unchanged otherwise.
  static float MotionSeconds(float seconds);
};

}  // namespace engine
