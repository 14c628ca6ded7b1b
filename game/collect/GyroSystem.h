#pragma once
// The round's view of the phone's motion: the sideways acceleration that pushes the sand (scaled
// down), the shake limit, and whether the phone lies level. One per round.
#include "engine/core/Vector2.h"
#include "engine/core/Vector3.h"
#include "engine/input/Gyroscope.h"

class GyroSystem {
 public:
  /// Scaled acceleration above which the phone counts as shaken (and a Dewlet at the rim falls).
  static constexpr float LimitShakePower = 0.17f;
  /// Scale applied to the raw acceleration (in g).
  static constexpr float CutShakeRate = 0.25f;
  /// Attitude x and y must lie strictly within this for the phone to count as level.
  static constexpr float HorizontalLimit = 0.1f;

  /// Switches the gyroscope on and takes a first reading.
  GyroSystem();

  /// The current acceleration × CutShakeRate; kept in nowAcceleration.
  engine::Vector3 CalcAcceleration();
  /// True when the length of `shake` is greater than LimitShakePower (exactly the limit is not).
  static bool IsOverShake(engine::Vector2 shake);
  /// True when the gyroscope's attitude has x and y strictly between -0.1 and 0.1.
  bool IsHorizontal() const;

  /// The device gyroscope, switched on at construction.
  engine::Gyroscope* gyroscope = nullptr;
  /// The last sampled (scaled) acceleration.
  engine::Vector3 nowAcceleration;
};
