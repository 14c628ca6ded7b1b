#pragma once
// The title screen "Title": a tap logs the player in (or registers a new one) and moves to "Home".
class TitleScene {
 public:
  static constexpr const char* SCENE_NAME = "Title";
  /// Registers the scene's builder (replacing any earlier one of the name).
  static void Register();
};
