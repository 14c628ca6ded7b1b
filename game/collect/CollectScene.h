#pragma once
// The scene "Collect": one sifting round and, after it, its result view.
//
//   CollectScene::Register();              // after the placeholder screens, replacing theirs
//   SceneController::Instance()->NextScene("Collect", engine::LoadSceneMode::Single, true);
//
// Objects by name (scripted runs and tests find them): GameController, CollectContoller,
// SandManager, DewletManager, Sieve, PauseButton, HowToButton, PauseDialog, QuitDialog,
// TutorialDialog, ResultView (the Result screen plugged in with SetResultScreen).
#include <functional>

namespace engine {
class Behaviour;
class GameObject;
class Scene;
}

class CollectScene {
 public:
  static constexpr const char* SCENE_NAME = "Collect";
  /// Half the view height in world units: the field (rim radius 3) with room around it.
  static constexpr float CameraSize = 3.75f;
  /// Sorting orders of the scene's canvases.
  static constexpr int UiSorting = 10;
  static constexpr int ResultSorting = 20;

  /// Registers the scene's builder (replacing any earlier one of the same name).
  static void Register();
  /// Builds the scene's objects (the builder Register installs).
  static void Build(engine::Scene scene);

  /// Builds the Result screen on the scene's (inactive) result root and returns its component,
  /// which must be an IResultScreen.
  using ResultScreenBuilder = std::function<engine::Behaviour*(engine::GameObject& resultRoot)>;
  /// Plugs the Result screen into the round (the game's set-up does this once).
  static void SetResultScreen(ResultScreenBuilder builder);
};
