/*
 * Wires the advert offer's two buttons. Both hide the dialog; OK also starts a coroutine that
 * waits for the hiding to finish before calling adPlay.
 */
#include "game/ads/AdDialog.h"

#include "engine/ui/Button.h"
#include "game/sound/SoundData.h"
#include "vantic/sound/SEPlayer.h"

void AdDialog::Awake() {
  BaseDialog::Awake();
  Bind();
}

void AdDialog::Start() {
  BaseDialog::Start();
  Bind();
}

void AdDialog::Bind() {
  // Awake and Start both come here: while a button is still unset, bound_ stays false so Start can
  // retry, and once set it stops a second pair of listeners.
  if (bound_ || !okButton || !cancelButton) return;
  bound_ = true;
  engine::Ref<AdDialog> self(this);
  okButton->onClick().AddListener([self] {
    if (self) self->OnOk();
  });
  cancelButton->onClick().AddListener([self] {
    if (self) self->OnCancel();
  });
}

void AdDialog::OnOk() {
  Vantic::Sound::SEPlayer::Play(SoundData::SE_BUTTON);
  Hide();
  StartCoroutine(PlayAfterHide());
}

void AdDialog::OnCancel() {
  Vantic::Sound::SEPlayer::Play(SoundData::SE_CANCEL);
  Hide();
}

engine::Routine AdDialog::PlayAfterHide() {
  engine::Ref<AdDialog> self(this);
  auto hidden = [self] { return !self || self->IsHide(); };
  co_await engine::WaitUntil(hidden);
  if (self && self->adPlay) self->adPlay();
}
