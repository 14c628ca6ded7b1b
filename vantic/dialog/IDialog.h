#pragma once
// What every modal window offers: a shared dimming background, whether it is shown, show, hide.
namespace engine {
class GameObject;
}

namespace Vantic::Dialog {

class IDialog {
 public:
  virtual ~IDialog() = default;
  /// The scene object used as the shared dimming background (may be null).
  virtual engine::GameObject* Background() const = 0;
  virtual void SetBackground(engine::GameObject* background) = 0;
  /// True while the dialog counts as shown.
  virtual bool IsShow() const = 0;
  /// Makes the dialog visible; true only when it has a background.
  virtual bool Show() = 0;
  /// Starts hiding the dialog.
  virtual void Hide() = 0;
};

}  // namespace Vantic::Dialog
