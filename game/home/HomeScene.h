#pragma once
// The Home screen "Home": the aquarium of the favourite Dewlets.
class HomeScene {
 public:
  static constexpr const char* SCENE_NAME = "Home";
  /// Registers the scene's builder (replacing any earlier one of the name).
  static void Register();
};
