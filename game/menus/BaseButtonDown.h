#pragma once
// Base of the components that bind the game's buttons. Every game button is bound through
// OnClick: the new listener replaces the button's earlier ones, locks the button for a second
// after each click and plays the given cue ("se_button" for decide buttons, "se_cancel" for
// close and cancel buttons).
#include <functional>
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace engine {
class Button;
}

class BaseButtonDown : public engine::Behaviour {
 public:
  /// Seconds a button stays locked after a click.
  static constexpr float WAIT_SECOND = 1.0f;

  /// Replaces the button's click listeners by one that makes the button non-interactable, runs
  /// `action`, gives the button back after WAIT_SECOND and then plays `se` (when given) as an
  /// effect at volume 1, pitch 1. Nothing happens when the button or the action is missing.
  static void OnClick(engine::Button* button, std::function<void()> action, const std::string& se = "");
  /// Waits `seconds` of game time, then makes the button interactable again.
  static engine::Routine WaitButton(engine::Ref<engine::Button> button, float seconds);
};
