#pragma once
// The first-start notice: what the game keeps (an identifier on this device, the catches on the
// game server), a link to the terms of use, and accept or decline. Accepting registers the
// player and opens "Home"; declining opens the title again and stores nothing.
#include "engine/core/Ref.h"
#include "vantic/dialog/BaseDialog.h"

namespace engine {
class Button;
}

class HeadsUp : public Vantic::Dialog::BaseDialog {
 public:
  /// Hides (as every dialog at creation) and binds the buttons ("se_button").
  void Awake() override;
  /// Binds the buttons a scene builder wired after creation.
  void Start() override;
  /// Hides, registers (or logs in) and, once the server said yes, opens "Home".
  void DecideHeadsUp();
  /// Hides and opens "Title" again.
  void CancelHeadsUp();

  // Scene data.
  engine::Ref<engine::Button> okButton;
  engine::Ref<engine::Button> cancelButton;
  engine::Ref<engine::Button> termsButton;  // opens the terms of use over the notice

 private:
  void Bind();
};
