#include "engine/ui/FillGeometry.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/Mathf.h"

namespace engine {

namespace {

// Normalised square coordinates (-1..1 on both axes) to the rectangle and its texture rectangle.
Vector2 ToRect(const Rect& r, Vector2 n) {
  return {r.x + r.width * (n.x + 1) * 0.5f, r.y + r.height * (n.y + 1) * 0.5f};
}

// Where the ray at `deg` degrees from the centre leaves the square.
Vector2 SquareEdgePoint(float deg) {
  float rad = deg * Mathf::Deg2Rad;
  float c = std::cos(rad), s = std::sin(rad);
  float m = std::max(std::fabs(c), std::fabs(s));
  return {c / m, s / m};
}

void BuildBar(UIMesh& mesh, const Rect& r, const Rect& uv, Color color, const FillSettings& f, float amount) {
  Rect part = r, tex = uv;
  if (f.method == FillMethod::Horizontal) {
    part.width = r.width * amount;
    tex.width = uv.width * amount;
    if (f.origin == static_cast<int>(OriginHorizontal::Right)) {
      part.x = r.xMax() - part.width;
      tex.x = uv.xMax() - tex.width;
    }
  } else {
    part.height = r.height * amount;
    tex.height = uv.height * amount;
    if (f.origin == static_cast<int>(OriginVertical::Top)) {
      part.y = r.yMax() - part.height;
      tex.y = uv.yMax() - tex.height;
    }
  }
  mesh.AddQuad(part, tex, color);
}

void BuildPie(UIMesh& mesh, const Rect& r, const Rect& uv, Color color, const FillSettings& f, float amount) {
  static constexpr float kStart[4] = {-90.0f, 0.0f, 90.0f, 180.0f};  // bottom, right, top, left
  float start = kStart[std::clamp(f.origin, 0, 3)];
  float sweep = amount * 360.0f;
  float dir = f.clockwise ? -1.0f : 1.0f;  // y grows upwards, so clockwise turns to smaller angles

  // Boundary points along the sweep: the start ray, every corner strictly inside, the end ray.
  std::vector<Vector2> rim;
  rim.push_back(SquareEdgePoint(start));
  // Corners sit at 45 + 90k degrees; keep those strictly inside the sweep, in sweep order.
  std::vector<float> cornerOffsets;
  for (int k = 0; k < 4; ++k) {
    float corner = 45.0f + 90.0f * static_cast<float>(k);
    float ahead = std::fmod((corner - start) * dir + 720.0f, 360.0f);
    if (ahead > 1e-4f && ahead < sweep - 1e-4f) cornerOffsets.push_back(ahead);
  }
  std::sort(cornerOffsets.begin(), cornerOffsets.end());
  for (float off : cornerOffsets) rim.push_back(SquareEdgePoint(start + dir * off));
  rim.push_back(SquareEdgePoint(start + dir * sweep));

  int centre = mesh.AddVertex(ToRect(r, {0, 0}), ToRect(uv, {0, 0}), color);
  int prev = -1;
  for (Vector2 n : rim) {
    int idx = mesh.AddVertex(ToRect(r, n), ToRect(uv, n), color);
    if (prev >= 0) {
      // Keep every triangle counter-clockwise so back-face culling never drops half a pie.
      if (f.clockwise) mesh.AddTriangle(centre, idx, prev);
      else mesh.AddTriangle(centre, prev, idx);
    }
    prev = idx;
  }
}

}  // namespace

void BuildFilledMesh(UIMesh& mesh, const Rect& r, const Rect& uv, Color color, const FillSettings& fill) {
  float amount = Mathf::Clamp01(fill.amount);
  if (!(amount > 0.0f) || r.width == 0.0f || r.height == 0.0f) return;
  if (fill.method == FillMethod::Radial360) BuildPie(mesh, r, uv, color, fill, amount);
  else BuildBar(mesh, r, uv, color, fill, amount);
}

}  // namespace engine
