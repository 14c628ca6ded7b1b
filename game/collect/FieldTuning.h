#pragma once
// The physical make-up of the sifting field that the rules leave open: sizes and masses of the
// bodies, and how big their pictures are drawn. Measured with dewlets-sim: with a gentle swirl
// (0.5 g turning round every 2 s) every common Dewlet turns up, nearly every rarity-3 one and
// about half of the rarity-5 ones; a Dewlet twice as light is nearly always found, one 10 %
// heavier about a third less often, so the mass is the main dial.
class FieldTuning {
 public:
  /// Pictures are packaged at 100 pixels per world unit.
  static constexpr float PixelsPerUnit = 100.0f;

  /// The sieve: rim radius and the number of sides of its outline.
  static constexpr float SieveRadius = 3.0f;
  static constexpr int SieveSegments = 64;
  /// The sieve picture's inner rim lies 318 pixels from its centre.
  static constexpr float SievePictureRimPixels = 318.0f;

  /// A loose grain: circle radius (a big grain's picture is 80 pixels) and mass.
  static constexpr float SandRadius = 0.3f;
  static constexpr float SandMass = 0.5f;
  /// Drawn scale of a grain's pictures (80 px × 0.75 = 0.6 units for a big grain).
  static constexpr float SandPictureScale = 0.75f;
  /// Covering grains are drawn a little smaller so the Dewlet's outline shows through gaps.
  static constexpr float CoverPictureScale = 0.7f;

  /// A Dewlet: circle radius and mass.
  static constexpr float DewletRadius = 0.45f;
  static constexpr float DewletMass = 2.0f;
  /// Drawn scale of the 256-pixel species picture (about 1 unit across).
  static constexpr float DewletPictureScale = 0.4f;

  /// Friction and bounce of every body in the sieve.
  static constexpr float Friction = 0.2f;
  static constexpr float Bounciness = 0.0f;
};
