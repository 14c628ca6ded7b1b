#pragma once
// The Search screen "Search": stages and spots; a spot opens a round on the server and moves to "Collect".
class SearchScene {
 public:
  static constexpr const char* SCENE_NAME = "Search";
  /// Registers the scene's builder (replacing any earlier one of the name).
  static void Register();
};
