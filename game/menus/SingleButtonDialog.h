#pragma once
// A dialog with one close button. Show() binds the button to the dialog's own Hide(); a caller
// that wants another close action sets Close after Show().
#include <functional>

#include "engine/core/Ref.h"
#include "vantic/dialog/BaseDialog.h"

namespace engine {
class Button;
}

class SingleButtonDialog : public Vantic::Dialog::BaseDialog {
 public:
  /// The stored close action.
  const std::function<void()>& Close() const { return closeAction; }
  /// Stores the close action; with a close button and a non-empty action, the button's click
  /// listeners are replaced by one that plays "se_cancel" and then runs the stored action.
  void SetClose(std::function<void()> action);
  /// Sets Close to the dialog's own Hide().
  virtual void ButtonMethodSet();
  /// Binds the close button, then shows.
  bool Show() override;

  // Scene data.
  engine::Ref<engine::Button> closeButton;  // may be empty

 protected:
  std::function<void()> closeAction;
};
