/*
 * Gathers the children that take part in layout and gives the derived groups their shared
 * placement arithmetic. The horizontal calculation fills the child list, so it has to run before
 * any other step. Derived groups store their totals here, and the size getters return them to a
 * parent group.
 */
#include "engine/ui/LayoutGroup.h"

#include "engine/core/GameObject.h"
#include "engine/ui/LayoutUtility.h"
#include "engine/ui/RectTransform.h"

namespace engine {

RectTransform* LayoutGroup::rectTransform() const { return dynamic_cast<RectTransform*>(transform()); }

void LayoutGroup::CalculateLayoutInputHorizontal() {
  rectChildren_.clear();
  for (auto& ch : gameObject()->children()) {
    if (!ch->activeInHierarchy()) continue;
    auto* rt = dynamic_cast<RectTransform*>(ch->transform());
    if (!rt || LayoutUtility::IgnoresLayout(rt)) continue;
    rectChildren_.push_back(rt);
  }
}

void LayoutGroup::SetLayoutInputForAxis(float min, float preferred, float flexible, int axis) {
  totalMin_[axis] = min;
  totalPreferred_[axis] = preferred;
  totalFlexible_[axis] = flexible;
}

float LayoutGroup::GetAlignmentOnAxis(int axis) const {
  return axis == 0 ? HorizontalAlignment(childAlignment_) : VerticalAlignmentFromTop(childAlignment_);
}

float LayoutGroup::GetStartOffset(int axis, float requiredSpaceWithoutPadding) const {
  RectTransform* rt = rectTransform();
  float available = rt ? (axis == 0 ? rt->rect().width : rt->rect().height) : 0;
  float required = requiredSpaceWithoutPadding + (axis == 0 ? padding_.horizontal() : padding_.vertical());
  // Negative when the content is too large, in which case centred content overflows both sides.
  // With width 400, padding 10 and 30, and content 200, the surplus is 160 and the centred start
  // is 10 + 80 = 90.
  float surplus = available - required;
  return (axis == 0 ? padding_.left : padding_.top) + surplus * GetAlignmentOnAxis(axis);
}

void LayoutGroup::SetChildAlongAxis(RectTransform* child, int axis, float pos) {
  if (!child) return;
  SetChildAlongAxis(child, axis, pos, axis == 0 ? child->sizeDelta().x : child->sizeDelta().y);
}

void LayoutGroup::SetChildAlongAxis(RectTransform* child, int axis, float pos, float size) {
  if (!child) return;
  // Both anchors sit on the upper left corner, so the size delta is the size and positions count
  // from that corner.
  child->SetAnchors({0, 1}, {0, 1});
  Vector2 sd = child->sizeDelta();
  (axis == 0 ? sd.x : sd.y) = size;
  child->SetSizeDelta(sd);
  Vector2 ap = child->anchoredPosition();
  Vector2 pivot = child->pivot();
  // The anchored position refers to the pivot, and y grows upwards. For pos 10, size 40 and pivot
  // 0.5, x becomes 30 and y becomes -30.
  if (axis == 0) ap.x = pos + size * pivot.x;
  else ap.y = -pos - size * (1.0f - pivot.y);
  child->SetAnchoredPosition(ap);
}

// Widths are applied before heights are calculated, since a height may depend on the width just
// set.
void LayoutGroup::LayoutNow() {
  CalculateLayoutInputHorizontal();
  SetLayoutHorizontal();
  CalculateLayoutInputVertical();
  SetLayoutVertical();
}

}  // namespace engine
