#pragma once
// The numbers of the full-screen fade.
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
};
