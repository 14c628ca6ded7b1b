#pragma once
// Finds the graphics of a canvas under a screen point: active, enabled raycast targets whose
// rectangle holds the point, not clipped away by a mask above them, and not inside a canvas
// group that lets the pointer through. Results come front-most first.
#include <vector>

#include "engine/core/Vector2.h"
#include "engine/ui/PointerEventData.h"

namespace engine {

class Canvas;

namespace GraphicRaycaster {
/// Appends the hits of `canvas` at `screenPoint`, front-most first.
void Raycast(Canvas& canvas, Vector2 screenPoint, std::vector<RaycastResult>& out);
}  // namespace GraphicRaycaster

}  // namespace engine
