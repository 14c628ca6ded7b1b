/*
 * Connects a dialog's close button to a replaceable action that is looked up at each press.
 */
#include "game/menus/SingleButtonDialog.h"

#include "engine/ui/Button.h"
#include "game/sound/SoundData.h"
#include "vantic/sound/SEPlayer.h"

void SingleButtonDialog::SetClose(std::function<void()> action) {
  closeAction = std::move(action);
  // An empty action clears the stored one but keeps a listener bound here earlier, which then
  // plays its sound and runs nothing.
  if (!closeButton || !closeAction) return;
  closeButton->onClick().RemoveAllListeners();
  // The listener tests this reference at press time, in case the dialog is gone by then.
  engine::Ref<SingleButtonDialog> self(this);
  closeButton->onClick().AddListener([self] {
    Vantic::Sound::SEPlayer::Play(SoundData::SE_CANCEL, 1.0f, 1.0f);
    if (!self) return;
    auto stored = self->closeAction;  // the action may replace itself
    if (stored) stored();
  });
}

void SingleButtonDialog::ButtonMethodSet() {
  engine::Ref<SingleButtonDialog> self(this);
  SetClose([self] {
    if (self) self->Hide();
  });
}

bool SingleButtonDialog::Show() {
  ButtonMethodSet();
  return BaseDialog::Show();
}
