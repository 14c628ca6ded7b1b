#pragma once
// Geometry of a partly filled image: a bar that grows from one edge, or a pie that sweeps around
// the centre. Angles of the pie are measured in the rectangle's normalised square, so an eighth
// of a fill always reaches a corner, whatever the rectangle's shape.
#include "engine/render/Rect.h"
#include "engine/ui/UIMesh.h"

namespace engine {

enum class FillMethod { Horizontal, Vertical, Radial360 };
/// Where a horizontal fill starts.
enum class OriginHorizontal { Left = 0, Right = 1 };
/// Where a vertical fill starts.
enum class OriginVertical { Bottom = 0, Top = 1 };
/// Where a full-circle fill starts (the ray from the centre to that edge's middle).
enum class Origin360 { Bottom = 0, Right = 1, Top = 2, Left = 3 };

struct FillSettings {
  FillMethod method = FillMethod::Radial360;
  int origin = 0;         // one of the origin enums above, by method
  bool clockwise = true;  // direction of a pie fill
  float amount = 1.0f;    // 0..1
};

/// Appends the filled part of rectangle `r` (textured with `uv`) to `mesh`; nothing for amount 0.
void BuildFilledMesh(UIMesh& mesh, const Rect& r, const Rect& uv, Color color, const FillSettings& fill);

}  // namespace engine
