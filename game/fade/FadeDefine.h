#pragma once
// The numbers of the full-screen fade.
#include "engine/ui/DisplayPreferences.h"

class FadeDefine {
 public:
  /// "_FadeSize" value that shows the whole screen.
  static constexpr float IMAGE_MAX = 15.0f;
  /// "_FadeSize" value that covers the whole screen.
  static constexpr float IMAGE_MIN = 0.0f;
  /// Seconds one fade takes.
  static constexpr float TIME = 0.5f;
  /// The material property that sets how much of the screen is covered.
  static constexpr const char* SIZE = "_FadeSize";

  /// The iris's speed `rate`, faster when the player asked for reduced motion: the iris still
  /// covers every scene change, only briefly (TIME shortened by DisplayPreferences).
  static float MotionRate(float rate) { return rate * TIME / engine::DisplayPreferences::MotionSeconds(TIME); }
};
