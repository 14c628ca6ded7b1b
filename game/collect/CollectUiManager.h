#pragma once
// The round's screen layer wired together: clock, countdown and end logo, the level-phone gate,
// the three slots, the shake warning, and the pause and how-to buttons with their dialogs. The
// round's entry point for pausing, resuming and ending.
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "game/menus/TutorialController.h"

namespace engine {
class Button;
}
class CollectContoller;
class CollectLogo;
class CollectTimeManager;
class DewletUiManager;
class HorizontalAlert;
class PauseModal;
class ShakeAlert;

class CollectUiManager : public engine::Behaviour {
 public:
  /// Sets the clock, the logo, the gate (which starts the countdown once the phone is level),
  /// the slots and the two buttons up.
  void Initialize();
  /// Two seconds after the end was triggered: dialogs away, end logo, clock stopped.
  void EndProcess();
  /// The logo's callback: the round's own step, then the clock runs if the round is live.
  void EndAnimation();
  /// Pauses the round and stops the clock.
  void EnterPauseProcess();
  /// Resumes the round and runs the clock.
  void ExitPauseProcess();
  /// The end was triggered: the pause and how-to buttons stop responding.
  void EndUiInteractable();

  /// The pause button's handler: pause and show the pause dialog.
  void OnPause();
  /// The how-to button's handler: pause and show the in-round tutorial.
  void OnHowTo();

  // Scene data.
  engine::Ref<CollectLogo> collectLogo;
  engine::Ref<CollectTimeManager> collectTimeManager;
  engine::Ref<engine::Button> howToButton;
  engine::Ref<engine::Button> pauseButton;
  engine::Ref<PauseModal> pauseModal;
  engine::Ref<HorizontalAlert> horizontalAlert;
  engine::Ref<CollectContoller> collectContoller;
  engine::Ref<DewletUiManager> dewletUiManager;
  engine::Ref<ShakeAlert> shakeAlert;

  TutorialController tutorialController;

 private:
  int pauseToken_ = 0;
  int howToToken_ = 0;
};
