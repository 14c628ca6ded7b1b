#pragma once
// A menu window: a dialog with a second animated panel that also switches the device's
// multi-touch input off while it is shown (a second finger must not press a button of the menu
// while the first one is still down on another).
#include "game/menus/AnimationDialog.h"

class BaseMenuDialog : public AnimationDialog {
 public:
  /// Switches multi-touch off, then shows with both panels.
  bool Show() override;
  /// Switches multi-touch on again, then hides the second panel and after it the base one.
  void Hide() override;
};
