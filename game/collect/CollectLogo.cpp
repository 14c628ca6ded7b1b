/*
 * Plays the countdown before a round and the closing logo after it, each as one tween sequence
 * held in sequence_. Init hides the objects and stores the callback, so it has to come before
 * StartLogo or EndLogo. Both of those show the dimming layer, kill the previous sequence, build a
 * new one and, on completion, hide the layer and run the same stored callback. The steps kept in a
 * sequence hold a Ref and test it, because the logo may be gone by the time they run.
 */
#include "game/collect/CollectLogo.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TransformTweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiTweens.h"
#include "vantic/sound/BGMPlayer.h"
#include "vantic/sound/SEPlayer.h"

namespace {

void SetActive(engine::GameObject* g, bool on) {
  if (g) g->SetActive(on);
}

// An image back to its resting look before it is shown.
void Rest(engine::Image* image) {
  if (!image) return;
  // A finished run leaves the image at alpha 0 and scale 1.5, so without this reset a second
  // showing would be invisible.
  engine::Color c = image->color();
  c.a = 1;
  image->SetColor(c);
  image->transform()->SetLocalScale({1, 1, 1});
}

}  // namespace

void CollectLogo::Awake() { music_ = Vantic::Sound::BGMPlayer::Preload(RoundMusic); }

void CollectLogo::Init(std::function<void()> callback) {
  callback_ = std::move(callback);
  SetActive(background.Get(), false);
  if (countDownText) countDownText->gameObject()->SetActive(false);
  if (startLogo) startLogo->gameObject()->SetActive(false);
  if (endLogo) endLogo->gameObject()->SetActive(false);
}

void CollectLogo::ShowCount(const char* text) {
  if (!countDownText) return;
  countDownText->SetText(text);
  // Full white also brings back the alpha that the previous number's fade took to 0.
  countDownText->SetColor(engine::Color::white());
  Vantic::Sound::SEPlayer::Play("se_countdown");
}

void CollectLogo::Callback() {
  if (callback_) {
    // Runs a copy, so the function stays alive even if it calls Init and replaces callback_ while
    // it is running.
    auto cb = callback_;
    cb();
  }
}

void CollectLogo::StartLogo() {
  SetActive(background.Get(), true);
  if (countDownText) countDownText->gameObject()->SetActive(true);
  Rest(startLogo.Get());
  ShowCount("3");
  engine::Ref<CollectLogo> self(this);
  sequence_.Kill();
  sequence_ = engine::Tween::NewSequence();
  sequence_.SetTarget(this);
  sequence_.SetDelay(StartDelay);
  // Without a label the same time passes as an empty interval, so the countdown keeps its length.
  auto fadeLabel = [this](float seconds) {
    if (countDownText)
      sequence_.Append(engine::DOFade(countDownText.Get(), 0.0f, seconds).SetEase(engine::Ease::Linear));
    else
      sequence_.AppendInterval(seconds);
  };
  fadeLabel(1.0f);
  sequence_.AppendCallback([self] {
    if (self) self->ShowCount("2");
  });
  fadeLabel(1.1f);
  sequence_.AppendCallback([self] {
    if (self) self->ShowCount("1");
  });
  fadeLabel(1.1f);
  sequence_.AppendCallback([self] {
    if (!self) return;
    if (self->countDownText) self->countDownText->gameObject()->SetActive(false);
    if (self->startLogo) self->startLogo->gameObject()->SetActive(true);
    Vantic::Sound::SEPlayer::Play("se_gamestart");
  });
  if (startLogo) {
    sequence_.Append(engine::DOFade(startLogo.Get(), 0.0f, 1.0f).SetEase(engine::Ease::Linear));
    // Joined to the fade, so both start together and the longer one, 1.5 s, sets the length of the
    // step. The whole run takes 0.1 + 1.0 + 1.1 + 1.1 + 1.5 = 4.8 s.
    sequence_.Join(engine::DOScale(startLogo->transform(), engine::Vector3{1.5f, 1.5f, 0}, 1.5f)
                       .SetEase(engine::Ease::Linear));
  } else {
    sequence_.AppendInterval(1.5f);
  }
  sequence_.OnComplete([self] {
    if (!self) return;
    SetActive(self->background.Get(), false);
    if (self->countDownText) self->countDownText->gameObject()->SetActive(false);
    if (self->startLogo) self->startLogo->gameObject()->SetActive(false);
    Vantic::Sound::BGMPlayer::Play(RoundMusic);
    self->Callback();
  });
}

void CollectLogo::EndLogo() {
  SetActive(background.Get(), true);
  engine::Ref<CollectLogo> self(this);
  sequence_.Kill();
  sequence_ = engine::Tween::NewSequence();
  sequence_.SetTarget(this);
  if (endLogo) {
    Rest(endLogo.Get());
    endLogo->gameObject()->SetActive(true);
    sequence_.Append(engine::DOFade(endLogo.Get(), 0.0f, 2.0f).SetEase(engine::Ease::InQuad));
    sequence_.Join(engine::DOScale(endLogo->transform(), engine::Vector3{1.5f, 1.5f, 0}, 2.0f)
                       .SetEase(engine::Ease::Linear));
  } else {
    // Keeps the callback 2 s away even when there is no logo to show.
    sequence_.AppendInterval(2.0f);
  }
  sequence_.OnComplete([self] {
    if (!self) return;
    SetActive(self->background.Get(), false);
    self->Callback();
  });
}
