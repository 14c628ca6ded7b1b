/*
 * Computes the size requests of a row or column and later divides the real size among the
 * children. CalcAlongAxis stores the totals for an axis, and SetChildrenAlongAxis reads them back
 * to decide how far children shrink or grow, so it must run second and with the same children.
 * Both take their per-child numbers from GetChildSizes, which keeps requests and placement
 * consistent.
 */
#include "engine/ui/HorizontalOrVerticalLayoutGroup.h"

#include <algorithm>

#include "engine/core/Mathf.h"
#include "engine/ui/LayoutUtility.h"
#include "engine/ui/RectTransform.h"

namespace engine {

void HorizontalOrVerticalLayoutGroup::GetChildSizes(RectTransform* child, int axis, float& min, float& preferred,
                                                    float& flexible) const {
  // An axis the group does not control takes the child's present size as both minimum and
  // preferred, so the child's slot cannot shrink below it.
  if (!control_[axis]) {
    min = preferred = axis == 0 ? child->sizeDelta().x : child->sizeDelta().y;
    flexible = 0;
  } else {
    min = LayoutUtility::GetMinSize(child, axis);
    preferred = LayoutUtility::GetPreferredSize(child, axis);
    flexible = LayoutUtility::GetFlexibleSize(child, axis);
  }
  if (forceExpand_[axis]) flexible = std::max(flexible, 1.0f);
}

void HorizontalOrVerticalLayoutGroup::CalcAlongAxis(int axis, bool isVertical) {
  float pad = axis == 0 ? padding().horizontal() : padding().vertical();
  float totalMin = pad, totalPreferred = pad, totalFlexible = 0;
  // True for the cross axis: a column (isVertical) handling widths (axis 0), or a row handling
  // heights.
  bool alongOtherAxis = isVertical != (axis == 1);
  const auto& kids = rectChildren();
  for (RectTransform* child : kids) {
    float min, preferred, flexible;
    GetChildSizes(child, axis, min, preferred, flexible);
    if (alongOtherAxis) {
      // Across the group the largest child decides, while along it the sizes add up.
      totalMin = std::max(min + pad, totalMin);
      totalPreferred = std::max(preferred + pad, totalPreferred);
      totalFlexible = std::max(flexible, totalFlexible);
    } else {
      totalMin += min + spacing_;
      totalPreferred += preferred + spacing_;
      totalFlexible += flexible;
    }
  }
  if (!alongOtherAxis && !kids.empty()) {
    // The loop added a gap after every child, and the last one has no neighbour to be kept from.
    totalMin -= spacing_;
    totalPreferred -= spacing_;
  }
  totalPreferred = std::max(totalMin, totalPreferred);
  SetLayoutInputForAxis(totalMin, totalPreferred, totalFlexible, axis);
}

void HorizontalOrVerticalLayoutGroup::SetChildrenAlongAxis(int axis, bool isVertical) {
  RectTransform* self = rectTransform();
  if (!self) return;
  float size = axis == 0 ? self->rect().width : self->rect().height;
  bool alongOtherAxis = isVertical != (axis == 1);
  float pad = axis == 0 ? padding().horizontal() : padding().vertical();
  const auto& kids = rectChildren();
  if (alongOtherAxis) {
    float inner = size - pad;
    for (RectTransform* child : kids) {
      float min, preferred, flexible;
      GetChildSizes(child, axis, min, preferred, flexible);
      // A flexible child may fill the inner space, others stop at their preferred size: with 280
      // inside, minimum 50 and preferred 100, the result is 280 or 100. A minimum larger than the
      // inner space wins and the child overflows.
      float required = Mathf::Clamp(inner, min, flexible > 0 ? size : preferred);
      float start = GetStartOffset(axis, required);
      if (control_[axis]) {
        SetChildAlongAxis(child, axis, start, required);
      } else {
        float childSize = axis == 0 ? child->sizeDelta().x : child->sizeDelta().y;
        SetChildAlongAxis(child, axis, start + (required - childSize) * GetAlignmentOnAxis(axis));
      }
    }
    return;
  }
  float pos = axis == 0 ? padding().left : padding().top;
  float totalMin = axis == 0 ? minWidth() : minHeight();
  float totalPreferred = axis == 0 ? preferredWidth() : preferredHeight();
  float totalFlexible = axis == 0 ? flexibleWidth() : flexibleHeight();
  float flexMultiplier = 0;
  float surplus = size - totalPreferred;
  if (surplus > 0) {
    // Without flexible weight the children keep their preferred sizes and the block is aligned as
    // a whole. The padding is taken off here because GetStartOffset adds it again.
    if (totalFlexible == 0) pos = GetStartOffset(axis, totalPreferred - pad);
    else flexMultiplier = surplus / totalFlexible;
  }
  // Below the preferred total, children shrink from preferred towards minimum together.
  float minMaxLerp = 0;
  // The totals share the same padding and gaps, so the ratio concerns the children alone. With
  // minimum 100, preferred 300 and size 200 it is 0.5, and a child of 40 to 120 gets 80. Equal
  // totals are skipped to avoid dividing by zero.
  if (totalMin != totalPreferred) minMaxLerp = Mathf::Clamp01((size - totalMin) / (totalPreferred - totalMin));
  for (RectTransform* child : kids) {
    float min, preferred, flexible;
    GetChildSizes(child, axis, min, preferred, flexible);
    // With room to spare the lerp factor is 1, so the child gets its preferred size plus its
    // share: a surplus of 200 over a total weight of 2 adds 100 per unit of weight.
    float childSize = Mathf::LerpUnclamped(min, preferred, minMaxLerp) + flexible * flexMultiplier;
    if (control_[axis]) {
      SetChildAlongAxis(child, axis, pos, childSize);
    } else {
      float own = axis == 0 ? child->sizeDelta().x : child->sizeDelta().y;
      // The child keeps its own size and is aligned in its slot: a child of 100 in a slot of 150,
      // centred, moves by 25. The next position advances by the slot, not by the child.
      SetChildAlongAxis(child, axis, pos + (childSize - own) * GetAlignmentOnAxis(axis));
    }
    pos += childSize + spacing_;
  }
}

}  // namespace engine
