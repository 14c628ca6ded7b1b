#pragma once
// Starts a scene's first-visit tutorial: waits until the scene's TutorialDialog has finished its
// creation hide and the screen fade is over, then shows the first page. When the player pages
// past the last page the key's flag is stored, the dialog hides and the follow-up action runs.
//
//   if (!TutorialController::IsDone(TutorialDefine::ISHOME))
//     StartCoroutine(TutorialController().TutorialDialogShow(TutorialDefine::ISHOME, {}));
//
// Copies share their state, so the routine keeps working after the controller that started it
// has gone out of scope.
#include <functional>
#include <memory>
#include <string>

#include "engine/core/Routine.h"

class TutorialController {
 public:
  TutorialController();

  /// True when the tutorial of `key` has been seen (its stored int is not 0).
  static bool IsDone(const std::string& key);

  /// Stepwise: shows the registered TutorialDialog for `key` once it has finished hiding and no
  /// fade runs; `call` runs after the last page. Without a registered dialog the tutorial is
  /// skipped (logged) and `call` runs at once, so a screen that waits for it still goes on.
  engine::Routine TutorialDialogShow(std::string key, std::function<void()> call);
  /// The end action: stores the flag, hides the dialog, runs the follow-up action. A controller
  /// that has shown nothing only hides the dialog.
  void TutorialDialogHide();

  const std::string& keyName() const { return state_->keyName; }

 private:
  struct State {
    std::string keyName;
    std::function<void()> callBack;
  };
  static engine::Routine ShowRoutine(std::shared_ptr<State> state, std::string key, std::function<void()> call);
  static void Hide(const std::shared_ptr<State>& state);

  std::shared_ptr<State> state_;
};
