#pragma once
// Base of the layout groups: places the active children of its object (those that do not ignore
// layout) inside its rectangle minus the padding, aligned by childAlignment, and reports the
// sizes the arrangement needs so that groups nest. Children are anchored to the group's upper
// left corner and placed by their anchored position.
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/ui/ILayoutElement.h"
#include "engine/ui/RectOffset.h"
#include "engine/ui/TextAnchor.h"

namespace engine {

class RectTransform;

class LayoutGroup : public Behaviour, public ILayoutElement, public ILayoutController {
 public:
  const RectOffset& padding() const { return padding_; }
  void SetPadding(RectOffset p) { padding_ = p; }
  TextAnchor childAlignment() const { return childAlignment_; }
  void SetChildAlignment(TextAnchor a) { childAlignment_ = a; }

  void CalculateLayoutInputHorizontal() override;
  float minWidth() const override { return totalMin_[0]; }
  float preferredWidth() const override { return totalPreferred_[0]; }
  float flexibleWidth() const override { return totalFlexible_[0]; }
  float minHeight() const override { return totalMin_[1]; }
  float preferredHeight() const override { return totalPreferred_[1]; }
  float flexibleHeight() const override { return totalFlexible_[1]; }

  /// Lays out this group's children now, both axes (children's own groups are not run).
  void LayoutNow();

 protected:
  /// The children taking part, gathered by CalculateLayoutInputHorizontal.
  const std::vector<RectTransform*>& rectChildren() const { return rectChildren_; }
  RectTransform* rectTransform() const;
  void SetLayoutInputForAxis(float min, float preferred, float flexible, int axis);
  /// Start of content of size `requiredSpaceWithoutPadding` along `axis`, from the left/top edge.
  float GetStartOffset(int axis, float requiredSpaceWithoutPadding) const;
  /// Alignment along an axis: 0 left/top, 0.5 centre, 1 right/bottom.
  float GetAlignmentOnAxis(int axis) const;
  /// Places a child `pos` from the left/top edge along `axis`, keeping its size.
  static void SetChildAlongAxis(RectTransform* child, int axis, float pos);
  /// Places and sizes a child along `axis`.
  static void SetChildAlongAxis(RectTransform* child, int axis, float pos, float size);

 private:
  RectOffset padding_;
  TextAnchor childAlignment_ = TextAnchor::UpperLeft;
  std::vector<RectTransform*> rectChildren_;
  float totalMin_[2] = {0, 0};
  float totalPreferred_[2] = {0, 0};
  float totalFlexible_[2] = {0, 0};
};

}  // namespace engine
