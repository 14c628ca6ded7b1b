#pragma once
// The quit dialog over the pause dialog: leave the round for the Search screen (nothing is
// reported), or go back to the pause dialog.
#include "game/menus/MulchButtonDialog.h"

class CollectQuitModal : public MulchButtonDialog {
 public:
  /// Binds the buttons: cancel abandons the round and moves to "Search"; decide hides this
  /// dialog (the pause dialog stays open).
  void OnButton();
};
