#include "game/standins/PlaceholderScreen.h"

#include "engine/core/Ref.h"
#include "engine/core/Time.h"
#include "engine/ui/Button.h"
#include "game/nav/SceneController.h"
#include "game/menus/BaseButtonDown.h"
#include "vantic/dialog/DialogManager.h"

void PlaceholderScreen::Start() {
  startTime_ = engine::Time::timeAsDouble();
  SceneBase::Start();
  // The callbacks hold this reference and test it, because the screen may be gone when a timer
  // fires.
  engine::Ref<PlaceholderScreen> self(this);
  if (!autoMoveScene.empty())
    Invoke(
        [self] {
          if (self) self->MoveOn();
        },
        autoMoveAfter);
  if (skipButton)
    Invoke(
        [self] {
          if (!self) return;
          BaseButtonDown::OnClick(self->skipButton.Get(), [self] {
            if (self) self->MoveOn();
          });
        },
        skipFrom);
  if (uncoverAfter >= 0)
    Invoke(
        [] {
          if (auto* c = SceneController::Instance()) c->FadeOut();
        },
        uncoverAfter);
}

void PlaceholderScreen::OnAndroidBackKey() { Vantic::Dialog::DialogManager::GetInstance().OnAndroidBackKey(); }

void PlaceholderScreen::MoveOn() {
  if (moved_ || autoMoveScene.empty()) return;
  moved_ = true;
  if (auto* c = SceneController::Instance()) c->NextScene(autoMoveScene);
}

float PlaceholderScreen::secondsShown() const {
  return startTime_ < 0 ? 0.0f : static_cast<float>(engine::Time::timeAsDouble() - startTime_);
}
