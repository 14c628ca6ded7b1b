/*
 * Adds guarded listeners to buttons. OnClick leaves the timed unlock to ButtonLock, OnDoubleClick
 * keeps its last click time inside the listener, and OnLongPress delegates to a component on the
 * button's object.
 */
#include "vantic/dialog/ButtonExtension.h"

#include <limits>
#include <memory>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/Button.h"
#include "vantic/dialog/ButtonLock.h"
#include "vantic/dialog/LongPressButton.h"

namespace Vantic {

void ButtonExtension::OnClick(engine::Button* button, std::function<void()> action) {
  if (!button || !action) return;
  engine::Ref<engine::Button> ref(button);
  button->onClick().AddListener([ref, action] {
    if (!ref) return;
    ref->SetInteractable(false);
    action();
    // The lock time starts after the action returns, and it switches the button off again if the
    // action switched it on. Should the action destroy the button, Lock gets null and returns.
    ButtonLock::Lock(ref.Get(), LOCK_SECOND);
  });
}

void ButtonExtension::OnDoubleClick(engine::Button* button, std::function<void()> action, float dobleClickTime) {
  if (!button || !action) return;
  // No click is recorded at first: a single tap right after start-up is not a double click.
  auto recorded = std::make_shared<double>(-std::numeric_limits<double>::infinity());
  button->onClick().AddListener([recorded, action, dobleClickTime] {
    double now = engine::Time::timeAsDouble();
    // With a limit of 0.3, clicks at 10.0, 10.2 and 10.4 run the action once, at 10.2; the last is
    // 0.4 after the recorded 10.0, so it becomes the new recorded click.
    if (static_cast<double>(dobleClickTime) > now - *recorded)
      action();
    else
      *recorded = now;
  });
}

UI::LongPressButton* ButtonExtension::OnLongPress(engine::Button* button, std::function<void()> action) {
  if (!button || !action) return nullptr;
  auto* lp = button->gameObject()->GetComponent<UI::LongPressButton>();
  if (!lp) lp = button->gameObject()->AddComponent<UI::LongPressButton>();
  lp->RegisterLongPressOnce(std::move(action));
  return lp;
}

engine::Routine ButtonExtension::WaitButton(engine::Ref<engine::Button> button, float seconds) {
  co_await engine::WaitForSeconds(seconds);
  if (button) button->SetInteractable(true);
}

}  // namespace Vantic
