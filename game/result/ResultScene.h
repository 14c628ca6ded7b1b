#pragma once
// The Result screen's objects inside the scene "Collect": the hopping figures over the result
// background, the advert, again and return buttons, the blocking layer, the confetti, and the
// four result dialogs with the advert error dialog on a dialog canvas of their own.
//
//   ResultScene::Register();   // plugs the screen into every later build of "Collect"
//
// Objects by name: AdvertiseButton (with AdvertiseCount), AgainButton, ReturnButton, Blar,
// Confetti, ResultDewlet (each figure), ResultAdvertiseDialog (DecideButton, CloseButton),
// ResultFeatureDialog, ResultDetailDialog, ResultCompleteDialog, AdvertiseErrorModal.
namespace engine {
class Behaviour;
class GameObject;
}  // namespace engine

class ResultScene {
 public:
  /// Places for figures (at least twelve).
  static constexpr int PLACES = 14;
  /// Sorting order of the result dialogs' canvas (over the round's dialogs).
  static constexpr int DIALOG_SORTING = 110;

  /// Plugs the Result screen into the scene "Collect" (the round shows it when it is over).
  static void Register();
  /// Builds the screen under `resultRoot` and returns its ResultManager.
  static engine::Behaviour* Build(engine::GameObject& resultRoot);
};
