/*
 * Cuts the subject by one clip edge after another, keeping what lies on the inner side of each.
 * Each pass reads `cur`, fills `next` and swaps them, so an edge works on what earlier edges left.
 */
#include "engine/render/ConvexClip.h"

namespace engine::detail {

namespace {
float Cross(Vector2 a, Vector2 b, Vector2 p) { return (b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x); }

Vertex Lerp(const Vertex& a, const Vertex& b, float t) {
  return {Vector2::LerpUnclamped(a.position, b.position, t), Color::LerpUnclamped(a.color, b.color, t),
          Vector2::LerpUnclamped(a.uv, b.uv, t)};
}
}  // namespace

void ClipConvex(std::span<const Vertex> subject, std::span<const Vector2> clip, std::vector<Vertex>& out) {
  out.clear();
  if (subject.size() < 3 || clip.size() < 3) return;
  float area = 0;
  for (size_t i = 0; i < clip.size(); ++i) {
    const Vector2& a = clip[i];
    const Vector2& b = clip[(i + 1) % clip.size()];
    area += a.x * b.y - b.x * a.y;
  }
  if (area > -1e-6f && area < 1e-6f) return;
  // The sum is twice the signed area; its sign makes inside positive for either winding.
  const float sign = area > 0 ? 1.0f : -1.0f;

  std::vector<Vertex> cur(subject.begin(), subject.end());
  std::vector<Vertex> next;
  for (size_t e = 0; e < clip.size() && !cur.empty(); ++e) {
    const Vector2 a = clip[e];
    const Vector2 b = clip[(e + 1) % clip.size()];
    next.clear();
    for (size_t i = 0; i < cur.size(); ++i) {
      const Vertex& p = cur[i];
      const Vertex& q = cur[(i + 1) % cur.size()];
      float dp = sign * Cross(a, b, p.position);
      float dq = sign * Cross(a, b, q.position);
      if (dp >= 0) next.push_back(p);
      // The edge crosses the line, so dp - dq cannot be zero. With dp = 3 and dq = -1, t is 0.75.
      if ((dp >= 0) != (dq >= 0)) next.push_back(Lerp(p, q, dp / (dp - dq)));
    }
    std::swap(cur, next);
  }
  if (cur.size() >= 3) out = std::move(cur);
}

}  // namespace engine::detail
