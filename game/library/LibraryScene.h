#pragma once
// The scene "Library": the picture book of every species.
//
//   LibraryScene::Register();   // from game/app/Screens.cpp
//   SceneController::Instance()->NextScene("Library");
//
// Objects by name (scripted runs and tests find them): LibraryContoroller, DewletScroll (the
// scroll view) with Content, Tile_<id> (the tile's button, with its heart Favorite_<id>),
// UserRate, SafeArea, Footer (HomeButton, SearchButton, LibraryButton), LibraryDetailModal
// (DetailCloseButton), HintModal (HintDecideButton, HintCancelButton, HintCloseButton), AdvertiseErrorModal, FavoriteOverModal
// (OverCloseButton), TutorialDialog.
namespace engine {
class Scene;
}

class LibraryScene {
 public:
  static constexpr const char* SCENE_NAME = "Library";
  /// The packaged sprite atlas the tiles draw from.
  static constexpr const char* ATLAS = "Library/Atlas/library";
  /// Height of the top bar, in canvas units.
  static constexpr float TOP_BAR_HEIGHT = 96;

  /// Registers the scene's builder (replacing any earlier one of the name).
  static void Register();
  /// Builds the scene's objects (the builder Register installs).
  static void Build(engine::Scene scene);
};
