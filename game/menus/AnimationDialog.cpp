/*
 * Runs the second panel's scale tween beside the base dialog's own show and hide. One tween handle
 * serves both directions, so a call kills a running tween before it starts another. Showing starts
 * both panels together, while hiding hands the base hide to the tween's completion callback.
 */
#include "game/menus/AnimationDialog.h"

#include "engine/tween/Ease.h"
#include "engine/tween/TransformTweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"

namespace {
engine::Vector3 PanelScale(const engine::RectTransform* panel, float xy) { return {xy, xy, panel->localScale().z}; }
}  // namespace

void AnimationDialog::Start() {
  // The base panel is collapsed too, so nothing of the dialog shows while the creation hide runs.
  BaseDialog::Start();
  // A show requested before this hook must not be undone by collapsing the panel now.
  if (showRequested_) return;
  if (auto* panel = animationDialogBackGround.Get()) panel->SetLocalScale(PanelScale(panel, 0.01f));
  if (auto* group = animationCanvasGroup.Get()) {
    group->SetAlpha(0);
    group->SetBlocksRaycasts(false);
  }
}

bool AnimationDialog::Show() {
  if (animationTween_.IsActive()) animationTween_.Kill();
  if (auto* group = animationCanvasGroup.Get()) {
    group->SetAlpha(1);
    group->SetBlocksRaycasts(true);
  }
  if (auto* panel = animationDialogBackGround.Get())
    animationTween_ = engine::DOScale(panel, PanelScale(panel, 1.0f), CHANGE_SECOND).SetEase(engine::Ease::InQuad);
  return SingleButtonDialog::Show();
}

void AnimationDialog::Hide() {
  StopControls();  // the base hide only starts after the second panel's
  if (animationTween_.IsActive()) animationTween_.Kill();
  if (auto* group = animationCanvasGroup.Get()) group->SetBlocksRaycasts(false);
  // The callback may run after the dialog is gone, so it holds a checked reference instead of
  // this.
  engine::Ref<AnimationDialog> self(this);
  auto finish = [self] {
    if (!self) return;
    // The qualified call reaches the base version; a virtual call would re-enter this Hide.
    self->SingleButtonDialog::Hide();
    if (auto* group = self->animationCanvasGroup.Get()) group->SetAlpha(0);
  };
  auto* panel = animationDialogBackGround.Get();
  // Without a panel no tween would ever complete, so the base hide runs at once.
  if (!panel) {
    finish();
    return;
  }
  animationTween_ =
      engine::DOScale(panel, PanelScale(panel, 0.01f), CHANGE_SECOND).SetEase(engine::Ease::InQuad).OnComplete(finish);
}
