#pragma once
// A modal window that lives, hidden, in its scene from the start: Show() scales its panel up and
// moves the scene's shared dimming background right behind it; Hide() scales the panel down and,
// once it has gone, puts the background back where it was. Because every Show() saves the
// background's place and every finished hide restores it, nested dialogs stack: the background
// sits between the top dialog and the one below, and stays on while any dialog is shown.
#include <functional>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/tween/Tweener.h"
#include "vantic/dialog/IDialog.h"

namespace engine {
class CanvasGroup;
class GameObject;
class RectTransform;
}  // namespace engine

namespace Vantic::Dialog {

class BaseDialog : public engine::Behaviour, public IDialog {
 public:
  /// Seconds of the show and hide animations.
  static constexpr float CHANGE_SECOND = 0.2f;

  engine::GameObject* Background() const override;
  void SetBackground(engine::GameObject* background) override;
  /// True between a completed Show() with a background and the end of the hide animation.
  bool IsShow() const override { return isShow_; }
  /// False from Show() until a hide animation has finished.
  bool IsHide() const { return isHide_; }
  /// The background's place among its siblings saved by the last Show().
  int backGroundSiblingIndex() const { return backGroundSiblingIndex_; }

  /// Shows the dialog (visible and touchable at once, the panel scales up). Returns false, and
  /// never counts as shown, when there is no background.
  bool Show() override;
  /// Starts the hide animation; the dialog keeps taking touches until it has finished, but its
  /// controls ignore them from now until the next Show() (a double tap runs nothing twice).
  void Hide() override;
  /// Hook for a dialog's content (nothing by default).
  virtual void Contents() {}

  /// Creation hook: every dialog starts hidden.
  void Awake() override;
  /// First-frame hook: the panel collapsed, transparent and not touchable at once.
  void Start() override;

  // Scene data.
  engine::Ref<engine::GameObject> backGround;           // the shared dimming background (may be empty)
  engine::Ref<engine::CanvasGroup> canvasGroup;         // opacity and touches of the dialog
  engine::Ref<engine::RectTransform> dialogBackGround;  // the panel that scales in and out

 protected:
  /// Runs once each time a hide animation finishes (not cleared afterwards).
  std::function<void()> callBack;
  bool isShow_ = false;
  bool isHide_ = false;
  int backGroundSiblingIndex_ = 0;
  /// True once Show() ran since creation (a first-frame hook must not hide a shown dialog).
  bool showRequested_ = false;
  /// Switches the dialog's controls off until the next Show(); for a hide that starts with its
  /// own animation before the base one.
  void StopControls();

 private:
  /// Stops a running show or hide of the panel. A cancelled hide still gives the background its
  /// place back, so the next Show() saves the right one.
  void StopPanelAnimation();
  void OnHideComplete();

  engine::Tweener panelTween_;
  bool hiding_ = false;
};

}  // namespace Vantic::Dialog
