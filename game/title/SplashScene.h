#pragma once
// The splash "Splash": the first scene; it moves to "Title" after its time or a skip.
class SplashScene {
 public:
  static constexpr const char* SCENE_NAME = "Splash";
  /// Registers the scene's builder (replacing any earlier one of the name).
  static void Register();
};
