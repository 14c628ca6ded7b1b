/*
 * Runs the stage view: a tap on a stage stores its number, fades, and swaps this view for the
 * stage's spot view. Wire attaches the taps once, while Shown runs at each showing and decides
 * between the stages, the cloud and a direct move to the spots. StageId is shared with the spot
 * view, so it is set before that view is switched on.
 */
#include "game/search/StageButtonController.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "game/data/PrefsData.h"
#include "game/data/PrefsDeffine.h"
#include "game/data/SearchDeffine.h"
#include "game/nav/FadeController.h"
#include "game/nav/SceneController.h"
#include "game/menus/BaseButtonDown.h"
#include "game/search/SearchController.h"
#include "game/search/StageDialog.h"
#include "game/sound/SoundData.h"
#include "vantic/dialog/DialogManager.h"

void StageButtonController::Awake() { Wire(); }

void StageButtonController::Start() {
  // Scene data is wired after creation: bind now, and run the first showing once.
  Wire();
  started_ = true;
  Shown();
}

void StageButtonController::OnEnable() {
  if (started_) Shown();
}

void StageButtonController::Wire() {
  // An empty list doesn't count as wired, so a call from Awake before the buttons exist leaves the
  // work to Start.
  if (wired_ || stageButtonList.empty()) return;
  wired_ = true;
  engine::Ref<StageButtonController> self(this);
  for (size_t i = 0; i < stageButtonList.size(); ++i) {
    BaseButtonDown::OnClick(
        stageButtonList[i].Get(),
        [self, i] {
          if (!self) return;
          self->spotObj = i < self->spotObjList.size() ? self->spotObjList[i] : engine::Ref<engine::GameObject>();
          // The third button, index 2, gives stage 3.
          SearchDeffine::StageId = static_cast<int>(i) + 1;
          for (auto& b : self->stageButtonList)
            if (b) b->SetInteractable(false);  // one stage per fade
          auto done = [self] {
            if (self) self->FadeComplete();
          };
          // The views are swapped by the callback given to the fade; without a fade controller
          // they are swapped at once.
          if (FadeController* fade = FadeController::Instance())
            self->StartCoroutine(fade->FadeActionRoutine(done));
          else
            done();
        },
        SoundData::SE_BUTTON);
  }
  BaseButtonDown::OnClick(
      cloudButton.Get(),
      [] {
        if (auto* dialog = Vantic::Dialog::DialogManager::GetInstance().GetDialog<StageDialog>()) dialog->ViewContents(0);
      },
      SoundData::SE_BUTTON);
}

void StageButtonController::Shown() {
  for (auto& b : stageButtonList)
    if (b) b->SetInteractable(true);
  if (SceneController::PrevSceneName() == SceneController::CORRECT_SCENE) {
    SpotSelectScene();
    return;
  }
  // A stored flag means the cloud is already gone, so it is hidden with no animation.
  if (PrefsData::LoadBoolUserData(PrefsDeffine::CLOUD)) {
    if (searchController && searchController->cloudObject) searchController->cloudObject->gameObject()->SetActive(false);
  } else if (searchController) {
    searchController->CloudAnimation();
  }
}

void StageButtonController::FadeComplete() {
  gameObject()->SetActive(false);
  if (spotObj) spotObj->SetActive(true);
}

void StageButtonController::SpotSelectScene() {
  // Turns the stage number back into a list index. A StageId of 0 gives -1 and leaves the stage
  // view on.
  const int index = SearchDeffine::StageId - 1;
  if (index < 0 || index >= static_cast<int>(spotObjList.size())) return;
  spotObj = spotObjList[static_cast<size_t>(index)];
  gameObject()->SetActive(false);
  if (spotObj) spotObj->SetActive(true);
}
