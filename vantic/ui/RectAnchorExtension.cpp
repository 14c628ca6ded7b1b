/*
 * Sets and tests anchors and anchored positions, doing nothing, or answering false, for a null
 * transform.
 */
#include "vantic/ui/RectAnchorExtension.h"

namespace Vantic::Extensions {

void RectAnchorExtension::Stretched(engine::RectTransform* rt, engine::Vector2 boarderSize,
                                    engine::Vector2 anchoredPosition) {
  if (!rt) return;
  rt->SetAnchors({0, 0}, {1, 1});
  rt->SetSizeDelta(boarderSize);
  rt->SetAnchoredPosition(anchoredPosition);
}

// Compares exactly, which matches the 0 and 1 that Stretched sets; an anchor max of 0.99 does not
// count.
bool RectAnchorExtension::IsStretchedX(const engine::RectTransform* rt) {
  return rt && rt->anchorMin().x == 0 && rt->anchorMax().x == 1;
}

bool RectAnchorExtension::IsStretchedY(const engine::RectTransform* rt) {
  return rt && rt->anchorMin().y == 0 && rt->anchorMax().y == 1;
}

void RectAnchorExtension::SetAnchorPosition(engine::RectTransform* rt, float x, float y) {
  if (rt) rt->SetAnchoredPosition({x, y});
}

// Reads y back and writes it unchanged: (3, 7) with x = 10 becomes (10, 7).
void RectAnchorExtension::SetAnchorPositionX(engine::RectTransform* rt, float x) {
  if (rt) rt->SetAnchoredPosition({x, rt->anchoredPosition().y});
}

void RectAnchorExtension::SetAnchorPositionY(engine::RectTransform* rt, float y) {
  if (rt) rt->SetAnchoredPosition({rt->anchoredPosition().x, y});
}

// Moves relative to the current position: (3, 7) plus (2, 0) gives (5, 7).
void RectAnchorExtension::AddAnchorPosition(engine::RectTransform* rt, float x, float y) {
  if (rt) rt->SetAnchoredPosition(rt->anchoredPosition() + engine::Vector2{x, y});
}

}  // namespace Vantic::Extensions
