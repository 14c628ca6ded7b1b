#pragma once
// Opacity and touch switches for a whole subtree of the user interface. Nested groups combine:
// alphas multiply, and interactable / blocksRaycasts hold only when every group up the chain
// allows them (a group with ignoreParentGroups stops the chain).
#include "engine/core/Behaviour.h"

namespace engine {

class GameObject;

class CanvasGroup : public Behaviour {
 public:
  CanvasGroup();
  ~CanvasGroup() override;
  CanvasGroup(const CanvasGroup&) = delete;
  CanvasGroup& operator=(const CanvasGroup&) = delete;

  float alpha() const { return alpha_; }
  /// Opacity of the subtree, clamped to [0, 1].
  void SetAlpha(float a);
  bool interactable() const { return interactable_; }
  /// With false, the controls of the subtree do not respond to the pointer.
  void SetInteractable(bool v) { interactable_ = v; }
  bool blocksRaycasts() const { return blocksRaycasts_; }
  /// With false, the pointer passes through the subtree as if it were not there.
  void SetBlocksRaycasts(bool v) { blocksRaycasts_ = v; }
  bool ignoreParentGroups() const { return ignoreParentGroups_; }
  /// With true, groups above this one do not affect the subtree.
  void SetIgnoreParentGroups(bool v) { ignoreParentGroups_ = v; }

  /// Product of the alphas of the enabled groups on `obj` and its ancestors.
  static float EffectiveAlpha(const GameObject* obj);
  /// True when no enabled group on `obj` or its ancestors switches interaction off.
  static bool AllowsInteraction(const GameObject* obj);
  /// True when no enabled group on `obj` or its ancestors lets the pointer through.
  static bool AllowsRaycasts(const GameObject* obj);
  /// True when `obj` holds a canvas group, enabled or not. A pointer scan over the few live
  /// groups, so per-frame walks skip the type checks of every component on every object.
  static bool AnyOn(const GameObject* obj);

 private:
  float alpha_ = 1.0f;
  bool interactable_ = true;
  bool blocksRaycasts_ = true;
  bool ignoreParentGroups_ = false;
};

}  // namespace engine
