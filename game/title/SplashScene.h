#pragma once
// The splash "Splash": the first scene. The studio's logo on a soft background is uncovered and
// covered again by its fade image and then "Title" opens (3.5 s); a tap skips it from 0.5 s on.
// Buttons by object name: SkipButton.
class SplashScene {
 public:
  static constexpr const char* SCENE_NAME = "Splash";
  /// Registers the scene's builder (replacing any earlier one of the name).
  static void Register();
};
