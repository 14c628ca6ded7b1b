/*
 * Binds the notice's three buttons and turns the answer into a scene change. Bind runs in Awake
 * and again in Start, because a scene builder can fill the button fields only once the component
 * exists. Accepting starts a chain of callbacks, login, content update and move, each step begun
 * by the one before; declining goes to the title without a login.
 */
#include "game/title/HeadsUp.h"

#include "engine/ui/Button.h"
#include "game/api/ApiAccess.h"
#include "game/content/ContentUpdate.h"
#include "game/nav/SceneController.h"
#include "game/menus/BaseButtonDown.h"
#include "game/menus/TermsDialog.h"
#include "game/sound/SoundData.h"
#include "vantic/dialog/DialogManager.h"

void HeadsUp::Awake() {
  BaseDialog::Awake();
  Bind();
}

void HeadsUp::Start() {
  Bind();
  BaseDialog::Start();
}

void HeadsUp::Bind() {
  engine::Ref<HeadsUp> self(this);
  BaseButtonDown::OnClick(
      okButton.Get(),
      [self] {
        if (self) self->DecideHeadsUp();
      },
      SoundData::SE_BUTTON);
  BaseButtonDown::OnClick(
      cancelButton.Get(),
      [self] {
        if (self) self->CancelHeadsUp();
      },
      SoundData::SE_BUTTON);
  BaseButtonDown::OnClick(
      termsButton.Get(),
      [] {
        // Does nothing when the manager has no terms dialog to give.
        if (auto* terms = Vantic::Dialog::DialogManager::GetInstance().GetDialog<TermsDialog>()) terms->Show();
      },
      SoundData::SE_BUTTON);
}

void HeadsUp::DecideHeadsUp() {
  Hide();
  // After the login, the content update (it never holds the player back), then Home.
  ApiAccess::Title([] {
    ContentUpdate::Run([] {
      if (auto* c = SceneController::Instance()) c->NextScene(SceneController::HOME_SCENE);
    });
  });
}

void HeadsUp::CancelHeadsUp() {
  Hide();
  if (auto* c = SceneController::Instance()) c->NextScene(SceneController::TITLE_SCENE);
}
