#pragma once
// The pause dialog: resume, or open the quit dialog over it.
#include <functional>

#include "engine/core/Ref.h"
#include "game/menus/MulchButtonDialog.h"

class CollectQuitModal;

class PauseModal : public MulchButtonDialog {
 public:
  /// Binds the buttons: cancel opens the quit dialog over this one; decide runs `callBack`
  /// (the resume) and hides this dialog.
  void OnButton(std::function<void()> callBack);

  // Scene data.
  engine::Ref<CollectQuitModal> quitModal;
};
