/*
 * Start sets the screen up by handing each job to another object, while Update and the back key
 * mainly pass the call on. The base class runs first in Start and Update, and an absent
 * dewletManager or newPlayerHint is skipped.
 */
#include "game/home/HomeController.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "game/home/HomeDewletManager.h"
#include "game/menus/BaseButtonDown.h"
#include "game/menus/MenuDialog.h"
#include "game/menus/TutorialController.h"
#include "game/menus/TutorialDefine.h"
#include "game/sound/SoundData.h"
#include "vantic/dialog/DialogManager.h"
#include "vantic/sound/BGMPlayer.h"

void HomeController::Start() {
  SceneBase::Start();
  Vantic::Sound::BGMPlayer::Play(SoundData::BGM_HOME);
  if (dewletManager) dewletManager->InitDewlet();
  BaseButtonDown::OnClick(
      menuButton.Get(),
      [] {
        if (auto* menu = Vantic::Dialog::DialogManager::GetInstance().GetDialog<MenuDialog>()) menu->Show();
      },
      SoundData::SE_BUTTON);
  // This must follow InitDewlet, which fills the list tested here; favourites that could not be
  // created count as none.
  if (newPlayerHint) newPlayerHint->SetActive(!dewletManager || dewletManager->homeDewlets().empty());
  if (!TutorialController::IsDone(TutorialDefine::ISHOME))
    StartCoroutine(TutorialController().TutorialDialogShow(TutorialDefine::ISHOME, {}));
}

void HomeController::Update() {
  SceneBase::Update();
  if (dewletManager) dewletManager->DewletUpdate();
}

void HomeController::OnAndroidBackKey() { Vantic::Dialog::DialogManager::GetInstance().OnAndroidBackKey(); }
