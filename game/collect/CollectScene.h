#pragma once
// The scene "Collect": one sifting round and, after it, the Result screen that the game plugs in
// (SetResultScreen; the game's set-up does it).
//
//   CollectScene::Register();
//   SceneController::Instance()->NextScene("Collect", engine::LoadSceneMode::Single, true);
//
// Objects by name (scripted runs and tests find them): GameController, CollectContoller,
// SandManager, DewletManager, Sieve, PauseButton, HowToButton, PauseDialog, QuitDialog,
// TutorialDialog, ResultView (with AgainButton, ReturnButton).
#include <functional>

namespace engine {
class Behaviour;
class GameObject;
class Scene;
}  // namespace engine

class CollectScene {
 public:
  static constexpr const char* SCENE_NAME = "Collect";
  /// Half the view height in world units: the field (rim radius 3) with room around it.
  static constexpr float CameraSize = 3.75f;
  /// Sorting orders of the scene's canvases.
  static constexpr int UiSorting = 10;
  static constexpr int ResultSorting = 20;

  /// Builds the Result screen on the given root object and returns its component, which
  /// implements IResultScreen (the round hands it its record when it is over).
  using ResultScreenBuilder = std::function<engine::Behaviour*(engine::GameObject& root)>;

  /// Plugs the Result screen into every later build of the scene (empty: none).
  static void SetResultScreen(ResultScreenBuilder builder);
  /// Registers the scene's builder (replacing any earlier one of the same name).
  static void Register();
  /// Builds the scene's objects (the builder Register installs).
  static void Build(engine::Scene scene);

 private:
  static ResultScreenBuilder& ResultBuilder();
};
