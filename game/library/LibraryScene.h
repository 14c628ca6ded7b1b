#pragma once
// The Library screen "Library": the picture book of every species.
class LibraryScene {
 public:
  static constexpr const char* SCENE_NAME = "Library";
  /// Registers the scene's builder (replacing any earlier one of the name).
  static void Register();
};
