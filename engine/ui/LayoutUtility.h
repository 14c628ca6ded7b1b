#pragma once
// Reads the layout sizes of an object from all its layout elements.
namespace engine {

class RectTransform;

namespace LayoutUtility {
/// Minimum size along axis 0 (width) or 1 (height); 0 when no element has an opinion.
float GetMinSize(const RectTransform* rect, int axis);
/// Preferred size, never below the minimum.
float GetPreferredSize(const RectTransform* rect, int axis);
/// Flexible weight; 0 when no element has an opinion.
float GetFlexibleSize(const RectTransform* rect, int axis);
/// True when an enabled element of the object asks layout groups to skip it.
bool IgnoresLayout(const RectTransform* rect);
}  // namespace LayoutUtility

}  // namespace engine
