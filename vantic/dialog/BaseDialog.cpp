#include "vantic/dialog/BaseDialog.h"

#include "engine/core/GameObject.h"
#include "engine/tween/Ease.h"
#include "engine/tween/TransformTweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "vantic/dialog/DialogManager.h"

namespace Vantic::Dialog {

namespace {
constexpr float kCollapsed = 0.01f;

// The panel's x and y scale; z keeps its value, since a zero depth scale would leave the panel's
// matrix without an inverse and pointer hits on it could no longer be tested.
engine::Vector3 PanelScale(const engine::RectTransform* panel, float xy) {
  return {xy, xy, panel->localScale().z};
}
}  // namespace

engine::GameObject* BaseDialog::Background() const { return backGround.Get(); }

void BaseDialog::SetBackground(engine::GameObject* background) { backGround = background; }

void BaseDialog::Awake() { Hide(); }

void BaseDialog::Start() {
  // A dialog shown before its first frame (by a screen's own creation step) stays shown.
  if (showRequested_) return;
  if (auto* panel = dialogBackGround.Get()) panel->SetLocalScale(PanelScale(panel, kCollapsed));
  if (auto* group = canvasGroup.Get()) {
    group->SetAlpha(0);
    group->SetBlocksRaycasts(false);
  }
}

void BaseDialog::StopPanelAnimation() {
  if (panelTween_.IsActive()) panelTween_.Kill();
  panelTween_ = {};
  if (hiding_) {
    hiding_ = false;
    if (auto* bg = backGround.Get()) bg->transform()->SetSiblingIndex(backGroundSiblingIndex_);
  }
}

bool BaseDialog::Show() {
  StopPanelAnimation();
  showRequested_ = true;
  isShow_ = false;
  isHide_ = false;
  if (auto* group = canvasGroup.Get()) {
    group->SetAlpha(1);
    group->SetBlocksRaycasts(true);
    group->SetInteractable(true);
  }
  if (auto* panel = dialogBackGround.Get())
    panelTween_ = engine::DOScale(panel, PanelScale(panel, 1.0f), CHANGE_SECOND).SetEase(engine::Ease::InQuad);

  engine::GameObject* bg = backGround.Get();
  if (!bg) return false;
  engine::Transform* bt = bg->transform();
  engine::Transform* dt = transform();
  backGroundSiblingIndex_ = bt->GetSiblingIndex();
  if (bt->parent() == dt->parent()) {
    // Right before the dialog: one place lower when the background sits in front of it now.
    int d = dt->GetSiblingIndex();
    int target = d == 0 ? 0 : (backGroundSiblingIndex_ < d ? d - 1 : d);
    bt->SetSiblingIndex(target);
  }
  bg->SetActive(true);
  isShow_ = true;
  return true;
}

void BaseDialog::StopControls() {
  if (auto* group = canvasGroup.Get()) group->SetInteractable(false);
}

void BaseDialog::Hide() {
  StopPanelAnimation();
  StopControls();
  auto* panel = dialogBackGround.Get();
  if (!panel) {
    OnHideComplete();
    return;
  }
  hiding_ = true;
  engine::Ref<BaseDialog> self(this);
  panelTween_ = engine::DOScale(panel, PanelScale(panel, kCollapsed), CHANGE_SECOND)
                    .SetEase(engine::Ease::InQuad)
                    .OnComplete([self] {
                      if (self) self->OnHideComplete();
                    });
}

void BaseDialog::OnHideComplete() {
  hiding_ = false;
  panelTween_ = {};
  if (auto* group = canvasGroup.Get()) group->SetBlocksRaycasts(false);
  if (engine::GameObject* bg = backGround.Get()) {
    isShow_ = false;
    bg->transform()->SetSiblingIndex(backGroundSiblingIndex_);
    bg->SetActive(DialogManager::GetInstance().IsShow());
  }
  if (auto* group = canvasGroup.Get()) group->SetAlpha(0);
  isHide_ = true;
  if (callBack) {
    auto cb = callBack;  // the callback may replace itself
    cb();
  }
}

}  // namespace Vantic::Dialog
