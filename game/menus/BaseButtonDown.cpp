#include "game/menus/BaseButtonDown.h"

#include "engine/ui/Button.h"
#include "vantic/dialog/ButtonLock.h"
#include "vantic/sound/SEPlayer.h"

void BaseButtonDown::OnClick(engine::Button* button, std::function<void()> action, const std::string& se) {
  if (!button || !action) return;
  button->onClick().RemoveAllListeners();
  engine::Ref<engine::Button> ref(button);
  button->onClick().AddListener([ref, action, se] {
    if (!ref) return;
    ref->SetInteractable(false);
    action();
    // The lock keeps counting while the button is hidden, so a button that the action hides is
    // not left dead when it comes back.
    Vantic::ButtonLock::Lock(ref.Get(), WAIT_SECOND);
    if (!se.empty()) Vantic::Sound::SEPlayer::Play(se, 1.0f, 1.0f);
  });
}

engine::Routine BaseButtonDown::WaitButton(engine::Ref<engine::Button> button, float seconds) {
  co_await engine::WaitForSeconds(seconds);
  if (button) button->SetInteractable(true);
}
