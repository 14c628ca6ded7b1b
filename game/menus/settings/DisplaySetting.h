#pragma once
// The player's display settings, kept in the preference store: text size (normal or large),
// reduced motion, and rarity shown by shape as well as colour. Apply() hands the first two to
// the engine (every label and every decorating animation honours them from the next frame);
// screens ask RarityShapes() when they draw a rarity frame or badge.
//
//   DisplaySetting::Apply();                         // at start-up, after the preference folder is set
//   DisplaySetting::Set(DisplaySetting::TEXT_SIZE, DisplaySetting::LARGE);  // stores and applies at once
class DisplaySetting {
 public:
  /// Preference keys (stored ints).
  static constexpr const char* TEXT_SIZE = "textSize";          // NORMAL or LARGE
  static constexpr const char* REDUCED_MOTION = "reducedMotion";  // 0 off, 1 on
  static constexpr const char* RARITY_SHAPES = "rarityShapes";    // 0 off, 1 on
  static constexpr int NORMAL = 0;
  static constexpr int LARGE = 1;
  /// Factor of every label and its box with the large text size.
  static constexpr float LARGE_TEXT_SCALE = 1.25f;

  /// The stored value of `key` (0 when none is stored or the stored one is out of range).
  static int Get(const char* key);
  /// Stores `value` under `key` and applies the settings at once.
  static void Set(const char* key, int value);
  /// Reads the stored settings and hands text scale and reduced motion to the engine.
  static void Apply();

  static bool LargeText() { return Get(TEXT_SIZE) == LARGE; }
  static bool ReducedMotion() { return Get(REDUCED_MOTION) != 0; }
  /// True when frames and badges carry a distinct outline shape per rarity besides their colour.
  static bool RarityShapes() { return Get(RARITY_SHAPES) != 0; }
};
