/*
 * Brackets the inherited show and hide with a device-wide multi-touch switch, restored before
 * closing starts.
 */
#include "game/menus/BaseMenuDialog.h"

#include "engine/input/Input.h"

bool BaseMenuDialog::Show() {
  engine::Input::SetMultiTouchEnabled(false);
  return AnimationDialog::Show();
}

void BaseMenuDialog::Hide() {
  engine::Input::SetMultiTouchEnabled(true);
  AnimationDialog::Hide();
}
