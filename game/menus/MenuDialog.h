#pragma once
// The game's menu: one button per settings or information dialog (volume, help, credits, terms,
// display settings and account transfer). Each button shows the dialog of its class registered
// in the scene; a button whose dialog is not in the scene does nothing.
#include "engine/core/Ref.h"
#include "game/menus/BaseMenuDialog.h"

namespace engine {
class Button;
}

class MenuDialog : public BaseMenuDialog {
 public:
  /// Binds every button (protected click, "se_button") to show its dialog, then the base step.
  void Start() override;

  // Scene data.
  engine::Ref<engine::Button> volumeButton;
  engine::Ref<engine::Button> helpButton;
  engine::Ref<engine::Button> creditButton;
  engine::Ref<engine::Button> termsButton;
  engine::Ref<engine::Button> displayButton;   // display settings
  engine::Ref<engine::Button> transferButton;  // account transfer
};
