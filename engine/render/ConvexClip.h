#pragma once
// Clipping of a convex polygon of vertices (position, colour, uv) by a convex quad, used to draw
// sprites through the shape of a mask.
#include <array>
#include <span>
#include <vector>

#include "engine/render/Renderer.h"

namespace engine::detail {

/// Writes to `out` the part of the convex polygon `subject` that lies inside the convex polygon
/// `clip` (either winding); attributes are interpolated along clipped edges. Empty when they do
/// not overlap or `clip` has no area.
void ClipConvex(std::span<const Vertex> subject, std::span<const Vector2> clip, std::vector<Vertex>& out);

}  // namespace engine::detail
