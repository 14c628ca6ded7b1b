#pragma once
// A single-button dialog with a second panel animated on top of the base panel: showing scales
// the second panel in together with the base one; hiding scales it out first and only then runs
// the base hide.
#include "engine/core/Ref.h"
#include "engine/tween/Tweener.h"
#include "game/menus/SingleButtonDialog.h"

namespace engine {
class CanvasGroup;
class RectTransform;
}  // namespace engine

class AnimationDialog : public SingleButtonDialog {
 public:
  /// Seconds of the second panel's animations.
  static constexpr float CHANGE_SECOND = 0.2f;

  bool Show() override;
  void Hide() override;
  /// First-frame hook: the second panel collapsed, its group transparent and not touchable.
  void Start() override;

  // Scene data: the second panel and its group.
  engine::Ref<engine::CanvasGroup> animationCanvasGroup;
  engine::Ref<engine::RectTransform> animationDialogBackGround;

 private:
  engine::Tweener animationTween_;
};
