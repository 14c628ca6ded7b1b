#pragma once
// The scene "Search": the stage view (three stages, the cloud over the special one, drifting
// icons), one spot view per stage, their dialogs, the footer and the advert-period button.
//
// Objects by name (scripted runs and tests press them): StageButton1..3, CloudButton,
// SpotView1..3 with SpotButton1..N (and Lock on each), BackButton, SpotDialog, StageDialog,
// CompleteDialog, TutorialDialog, AdTimeButton, HomeButton, SearchButton, LibraryButton.
namespace engine {
class Scene;
}

class SearchScene {
 public:
  static constexpr const char* SCENE_NAME = "Search";
  /// Spots on each stage, in stage order.
  static constexpr int SPOTS[3] = {4, 4, 5};

  /// Registers the scene's builder (replacing any earlier one of the same name).
  static void Register();
  /// Builds the scene's objects.
  static void Build(engine::Scene scene);
};
