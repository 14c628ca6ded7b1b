/*
 * Times a press by polling: the pointer handlers open and close it, while Update measures the hold
 * each frame, raising onPress and then, once per press, onLongPress.
 */
#include "vantic/dialog/LongPressButton.h"

#include "engine/core/Time.h"

namespace Vantic::UI {

void LongPressButton::RegisterLongPressOnce(std::function<void()> action) {
  // Token 0 stands for nothing registered; an empty action just removes the earlier one.
  if (registeredToken_) onLongPress.RemoveListener(registeredToken_);
  registeredToken_ = action ? onLongPress.AddListener(std::move(action)) : 0;
}

void LongPressButton::OnPointerDown(engine::PointerEventData&) {
  pressed_ = true;
  executed_ = false;
  startTime_ = engine::Time::realtimeSinceStartup();
}

void LongPressButton::OnPointerUp(engine::PointerEventData&) { EndPress(); }

void LongPressButton::OnPointerExit(engine::PointerEventData&) { EndPress(); }

void LongPressButton::EndPress() {
  pressed_ = false;
  executed_ = false;
}

void LongPressButton::Update() {
  if (!pressed_) return;
  float held = engine::Time::realtimeSinceStartup() - startTime_;
  onPress.Invoke(held);
  // pressed_ is tested again because an onPress listener may have ended the press.
  if (held >= intervalAction && !executed_ && pressed_) {
    executed_ = true;
    onLongPress.Invoke();
  }
}

}  // namespace Vantic::UI
