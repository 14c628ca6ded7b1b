/*
 * Connects the round's screen parts by callbacks, so that one finishing starts the next: the gate
 * starts the logo, the logo's callback tells the round and may start the clock, and the clock
 * running out ends the round. Pausing sets the round's flag and the clock's together, and both
 * dialogs resume through the same function when they report back. Initialize makes these
 * connections, so it comes first.
 */
#include "game/collect/CollectUiManager.h"

#include "engine/core/GameObject.h"

#include <vector>

#include "engine/ui/Button.h"
#include "game/collect/CollectContoller.h"
#include "game/collect/CollectLogo.h"
#include "game/collect/CollectTimeManager.h"
#include "game/collect/DewletUiManager.h"
#include "game/collect/HorizontalAlert.h"
#include "game/collect/PauseModal.h"
#include "game/collect/ShakeAlert.h"
#include "game/data/Cache.h"
#include "game/menus/TutorialDefine.h"

void CollectUiManager::Initialize() {
  // The callbacks capture Refs and test them before use, since they may run later than this call,
  // when the target could be gone.
  engine::Ref<CollectUiManager> self(this);
  engine::Ref<CollectContoller> round = collectContoller;
  if (collectTimeManager)
    collectTimeManager->Initialize([round] {
      if (round) round->EndProcess();
    });
  if (collectLogo)
    collectLogo->Init([self] {
      if (self) self->EndAnimation();
    });
  // Comes after the clock and the logo have their callbacks, so that both are ready whenever the
  // gate calls StartLogo.
  if (horizontalAlert && round) {
    engine::Ref<CollectLogo> logo = collectLogo;
    horizontalAlert->StartAlert(round->gyroSystem, [logo] {
      if (logo) logo->StartLogo();
    });
  }
  // Without user data the list stays empty, and the slots are then all hidden.
  std::vector<int> ids;
  if (auto user = Cache::UserData()) ids = user->chara_ids();
  if (dewletUiManager) dewletUiManager->Initialize(ids);
  tutorialController = TutorialController();
  // Plain listeners: these two buttons neither lock nor play a sound.
  if (pauseButton) {
    // Dropping the listener of an earlier Initialize keeps one press from calling the handler
    // twice.
    pauseButton->onClick().RemoveListener(pauseToken_);
    pauseToken_ = pauseButton->onClick().AddListener([self] {
      if (self) self->OnPause();
    });
  }
  if (howToButton) {
    howToButton->onClick().RemoveListener(howToToken_);
    howToToken_ = howToButton->onClick().AddListener([self] {
      if (self) self->OnHowTo();
    });
  }
}

void CollectUiManager::EnterPauseProcess() {
  if (collectContoller) collectContoller->IsPause = true;
  if (collectTimeManager) collectTimeManager->isPlay = false;
  // Only play ticks end the shake warning; none come while paused, so it would ring on.
  if (shakeAlert) shakeAlert->AlertEnd();
}

void CollectUiManager::ExitPauseProcess() {
  if (collectContoller) collectContoller->IsPause = false;
  if (collectTimeManager) collectTimeManager->isPlay = true;
}

void CollectUiManager::OnPause() {
  EnterPauseProcess();
  if (!pauseModal) return;
  pauseModal->Show();
  engine::Ref<CollectUiManager> self(this);
  pauseModal->OnButton([self] {
    if (self) self->ExitPauseProcess();
  });
}

void CollectUiManager::OnHowTo() {
  EnterPauseProcess();
  engine::Ref<CollectUiManager> self(this);
  StartCoroutine(tutorialController.TutorialDialogShow(TutorialDefine::ISINGAME, [self] {
    if (self) self->ExitPauseProcess();
  }));
}

void CollectUiManager::EndAnimation() {
  if (!collectContoller) return;
  collectContoller->EndAnimation();
  // Read after the round's own step; if IsUpdate is false then, the clock is not started here.
  if (collectContoller->IsUpdate && collectTimeManager) collectTimeManager->isPlay = true;
}

void CollectUiManager::EndUiInteractable() {
  if (howToButton) howToButton->SetInteractable(false);
  if (pauseButton) pauseButton->SetInteractable(false);
}

void CollectUiManager::EndProcess() {
  if (pauseModal) pauseModal->Hide();
  if (shakeAlert) shakeAlert->AlertEnd();  // no play tick will end it any more
  tutorialController.TutorialDialogHide();
  if (collectLogo) collectLogo->EndLogo();
  if (collectTimeManager) collectTimeManager->isPlay = false;
}
