/*
 * Starts the fade and binds the skip button together, half a second after Start. The fade's end
 * and a press both open the title; a press sets IsButtonDown first, so a fade completing
 * afterwards does nothing.
 */
#include "game/title/SplashController.h"

#include "engine/tween/Sequence.h"
#include "engine/ui/Button.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiTweens.h"
#include "game/nav/SceneController.h"

namespace {
void OpenTitle() {
  if (auto* c = SceneController::Instance()) c->NextScene(SceneController::TITLE_SCENE);
}
}  // namespace

void SplashController::Start() {
  IsButtonDown = false;
  engine::Ref<SplashController> self(this);
  Invoke(
      [self] {
        if (self) self->FadeEvent();
      },
      START_DELAY);
}

void SplashController::FadeEvent() {
  SplashFade();
  SkipButton();
}

void SplashController::SplashFade() {
  engine::Image* image = fadeImage.Get();
  // Without an image there is no sequence, which leaves only the skip button to open the title.
  if (!image) return;
  engine::Ref<SplashController> self(this);
  engine::Sequence seq = engine::Tween::NewSequence();
  seq.Append(engine::DOFade(image, 0, fadeInTime));
  seq.AppendInterval(SHOW_SECONDS);
  seq.Append(engine::DOFade(image, 1, fadeOutTime));
  seq.OnComplete([self] {
    if (self && !self->IsButtonDown) OpenTitle();
  });
  sequence_ = seq;
}

void SplashController::SkipButton() {
  engine::Ref<SplashController> self(this);
  OnClick(skipButton.Get(), [self] {
    if (self) self->IsButtonDown = true;
    OpenTitle();
  });
}
