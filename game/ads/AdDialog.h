#pragma once
// Asks whether to watch a rewarded advert. OK hides the dialog and, once it has gone, runs
// adPlay (set by the caller before Show); cancel only hides it.
#include <functional>

#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "vantic/dialog/BaseDialog.h"

namespace engine {
class Button;
}

class AdDialog : public Vantic::Dialog::BaseDialog {
 public:
  /// Binds the two buttons beside their existing listeners (after the base creation step).
  void Awake() override;
  /// Binds late-wired buttons too (scene data set after creation).
  void Start() override;

  /// What to do after the player agreed.
  std::function<void()> adPlay;

  // Scene data.
  engine::Ref<engine::Button> okButton;
  engine::Ref<engine::Button> cancelButton;

 private:
  void Bind();
  void OnOk();
  void OnCancel();
  engine::Routine PlayAfterHide();
  bool bound_ = false;
};
