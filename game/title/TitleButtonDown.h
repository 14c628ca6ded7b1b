#pragma once
// The title screen's tap target (it covers the screen): plays the title music, and on a tap
// shows the first-start notice when the player has not accepted it yet, otherwise logs in and
// opens "Home".
#include "engine/core/Ref.h"
#include "game/menus/BaseButtonDown.h"

namespace engine {
class Button;
}

class TitleButtonDown : public BaseButtonDown {
 public:
  /// Plays "bgm_title" and binds the button ("se_button").
  void Start() override;

  // Scene data.
  engine::Ref<engine::Button> button;
};
