/*
 * Draws the fade as a ring of triangles between a circle and the screen rectangle. The material's
 * callback reads the fade size at draw time and hands it to Build, which turns it into a radius
 * through HoleRadius and refills the vertex list. The callback then sends that list to the
 * renderer, or nothing when it is empty.
 */
#include "game/fade/FadeIris.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/ui/Graphic.h"
#include "game/fade/FadeDefine.h"

namespace Fade {

namespace {
constexpr int kSegments = 96;
constexpr float kPi = 3.14159265358979f;
}  // namespace

float FadeIris::HoleRadius(const engine::Rect& area, float fadeSize) {
  float t = std::clamp((fadeSize - FadeDefine::IMAGE_MIN) / (FadeDefine::IMAGE_MAX - FadeDefine::IMAGE_MIN), 0.0f, 1.0f);
  // std::clamp passes NaN through, so a value that is not finite is replaced by the fully open
  // hole instead of spreading into the vertices.
  if (!std::isfinite(fadeSize)) t = 1.0f;
  // Half the diagonal reaches the corners: 800 by 600 gives 500, so a fade size of 7.5 yields a
  // radius of 250.
  float halfDiagonal = 0.5f * std::sqrt(area.width * area.width + area.height * area.height);
  return t * halfDiagonal;
}

void FadeIris::Build(const engine::Rect& area, float fadeSize, engine::Color color, std::vector<engine::Vertex>& out) {
  out.clear();
  if (area.empty()) return;
  const engine::Vector2 c = area.center();
  const float hw = area.width * 0.5f, hh = area.height * 0.5f;
  const float r = HoleRadius(area, fadeSize);
  if (r >= std::sqrt(hw * hw + hh * hh) - 0.5f) return;  // the hole shows the whole screen
  auto vertex = [&](engine::Vector2 p) { return engine::Vertex{p, color, {}}; };
  if (r <= 0.0f) {
    engine::Vector2 a{area.xMin(), area.yMin()}, b{area.xMax(), area.yMin()}, d{area.xMax(), area.yMax()},
        e{area.xMin(), area.yMax()};
    for (engine::Vector2 p : {e, a, b, e, b, d}) out.push_back(vertex(p));
    return;
  }
  // Evenly spaced angles plus the four corners, so the outer edge follows the rectangle exactly.
  std::vector<float> angles;
  angles.reserve(kSegments + 4);
  for (int i = 0; i < kSegments; ++i) angles.push_back(2.0f * kPi * static_cast<float>(i) / kSegments);
  float corner = std::atan2(hh, hw);
  for (float a : {corner, kPi - corner, kPi + corner, 2.0f * kPi - corner}) angles.push_back(a);
  // Slices join neighbouring angles, so the appended corners must be sorted into place or the
  // triangles would overlap.
  std::sort(angles.begin(), angles.end());

  auto edgeDistance = [&](float dx, float dy) {
    // Distance along the unit direction to the left or right side; a nearly vertical ray does not
    // meet it usefully, and infinity lets the other distance win.
    float tx = std::abs(dx) > 1e-6f ? hw / std::abs(dx) : std::numeric_limits<float>::infinity();
    float ty = std::abs(dy) > 1e-6f ? hh / std::abs(dy) : std::numeric_limits<float>::infinity();
    return std::min(tx, ty);
  };
  const size_t n = angles.size();
  std::vector<engine::Vector2> inner(n), outer(n);
  for (size_t i = 0; i < n; ++i) {
    float dx = std::cos(angles[i]), dy = std::sin(angles[i]);
    float edge = edgeDistance(dx, dy);
    // Where the circle passes the edge, both points coincide: with radius 350 in 800 by 600, the
    // vertical ray stops at 300 and the horizontal one at 350.
    float in = std::min(r, edge);
    outer[i] = {c.x + dx * edge, c.y + dy * edge};
    inner[i] = {c.x + dx * in, c.y + dy * in};
  }
  out.reserve(n * 6);
  for (size_t i = 0; i < n; ++i) {
    size_t j = (i + 1) % n;
    if (inner[i] == outer[i] && inner[j] == outer[j]) continue;  // this slice lies inside the hole
    for (engine::Vector2 p : {inner[i], outer[i], outer[j], inner[i], outer[j], inner[j]}) out.push_back(vertex(p));
  }
}

engine::MaterialPtr FadeIris::CreateMaterial() {
  const int id = engine::Material::PropertyToID(FadeDefine::SIZE);
  auto material = std::make_shared<engine::Material>("FadeIris", [id](const engine::ShaderContext& ctx,
                                                                     const engine::Material& m) {
    // Each frame draws one fade at most: the scratch buffer is shared.
    static std::vector<engine::Vertex> vertices;
    // The image's vertices already carry its colour, tint and group opacity.
    engine::Color color = ctx.vertices.empty() ? ctx.graphic.color() : ctx.vertices.front().color;
    Build(ctx.screenRect, m.GetFloat(id), color, vertices);
    if (!vertices.empty()) ctx.renderer.DrawGeometry(nullptr, vertices);
  });
  material->SetFloat(id, FadeDefine::IMAGE_MAX);
  return material;
}

}  // namespace Fade
