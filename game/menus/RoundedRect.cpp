/*
 * Builds the mesh of a filled rounded rectangle: one centre vertex joined by triangles to 36 rim
 * points, or a single quad when the corners are too small to round.
 */
#include "game/menus/RoundedRect.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/RectTransform.h"

namespace {
constexpr int kCornerSteps = 8;
constexpr float kHalfPi = 1.57079632679f;
}  // namespace

void RoundedRect::PopulateMesh(engine::UIMesh& mesh) {
  engine::RectTransform* rt = rectTransform();
  if (!rt) return;
  engine::Rect r = rt->rect();
  if (r.empty()) return;
  // At half the shorter side the arcs meet, so a 100 by 40 rectangle with radius 24 gets 20.
  float rad = std::min({radius_, r.width * 0.5f, r.height * 0.5f});
  engine::Color c = color();
  if (rad <= 0.5f) {
    mesh.AddQuad(r, {0, 0, 1, 1}, c);
    return;
  }
  // A fan from the centre through the four corner arcs, counter-clockwise from the top-right.
  int centre = mesh.AddVertex(r.center(), {0.5f, 0.5f}, c);
  const engine::Vector2 corners[4] = {{r.xMax() - rad, r.yMax() - rad},
                                      {r.xMin() + rad, r.yMax() - rad},
                                      {r.xMin() + rad, r.yMin() + rad},
                                      {r.xMax() - rad, r.yMin() + rad}};
  int first = -1, prev = -1;
  for (int k = 0; k < 4; ++k)
    for (int s = 0; s <= kCornerSteps; ++s) {
      // Both ends of an arc are emitted, so corner 0 ends at 90 degrees and corner 1 starts there;
      // the triangle between those two points fills the top edge.
      float a = kHalfPi * (static_cast<float>(k) + static_cast<float>(s) / kCornerSteps);
      engine::Vector2 p{corners[k].x + std::cos(a) * rad, corners[k].y + std::sin(a) * rad};
      engine::Vector2 uv{(p.x - r.x) / r.width, (p.y - r.y) / r.height};
      int v = mesh.AddVertex(p, uv, c);
      if (prev >= 0) mesh.AddTriangle(centre, prev, v);
      if (first < 0) first = v;
      prev = v;
    }
  // Joins the last rim point to the first, closing the right edge.
  mesh.AddTriangle(centre, prev, first);
}
