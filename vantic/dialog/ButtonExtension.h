#pragma once
// Protected clicks for the library's buttons: a short lock against repeated taps, double clicks
// and long presses. Each helper does nothing when the button or the action is missing, and adds
// its listener beside the button's other listeners.
#include <functional>

#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace engine {
class Button;
}

namespace Vantic {

namespace UI {
class LongPressButton;
}

class ButtonExtension {
 public:
  /// Seconds a button stays locked after a protected click.
  static constexpr float LOCK_SECOND = 0.1f;

  /// On each click: the button goes non-interactable, `action` runs, and the button comes back
  /// after LOCK_SECOND. No sound.
  static void OnClick(engine::Button* button, std::function<void()> action);
  /// Runs `action` on a click that follows a recorded click within `dobleClickTime` seconds of
  /// game time; a click that does not, becomes the recorded one. A double click leaves the
  /// recorded time as it was, so a quick third click counts again.
  static void OnDoubleClick(engine::Button* button, std::function<void()> action, float dobleClickTime);
  /// The button's LongPressButton (added when missing) with `action` registered on its
  /// long-press event once; null when the button or the action is missing.
  static UI::LongPressButton* OnLongPress(engine::Button* button, std::function<void()> action);
  /// Waits `seconds` of game time, then makes the button interactable again.
  static engine::Routine WaitButton(engine::Ref<engine::Button> button, float seconds);
};

}  // namespace Vantic
