#include "engine/physics/ChainCollider2D.h"

#include <cmath>

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Mathf.h"

namespace engine {

void ChainCollider2D::SetPoints(std::vector<Vector2> points) {
  points_ = std::move(points);
  ShapeChanged();
}

void ChainCollider2D::SetCircle(float radius, int segments) {
  if (!(radius > 0) || segments < 3) {
    Debug::LogErrorFormat("ChainCollider2D::SetCircle needs a positive radius and at least 3 segments (got {}, {})",
                          radius, segments);
    return;
  }
  std::vector<Vector2> pts;
  pts.reserve(static_cast<size_t>(segments));
  for (int i = 0; i < segments; ++i) {
    float a = 2.0f * Mathf::PI * static_cast<float>(i) / static_cast<float>(segments);
    pts.push_back({radius * std::cos(a), radius * std::sin(a)});
  }
  SetPoints(std::move(pts));
}

void ChainCollider2D::SetHoldInside(bool on) {
  if (on == holdInside_) return;
  holdInside_ = on;
  ShapeChanged();
}

void ChainCollider2D::SetBackstop(float thickness) {
  if (!std::isfinite(thickness) || thickness < 0) {
    Debug::LogWarningFormat("ChainCollider2D backstop {} is not a valid depth; using 0", thickness);
    thickness = 0;
  }
  if (thickness == backstop_) return;
  backstop_ = thickness;
  ShapeChanged();
}

namespace {
// Gap between the outline and its backstop: deeper than a resting contact ever sinks in.
constexpr float kBackstopGap = 0.05f;

float Cross(Vector2 a, Vector2 b) { return a.x * b.y - a.y * b.x; }

// Solid blocks behind each edge of a convex outline, mitred at the corners so they close up.
// Returns false (adding nothing) for an outline that is not convex.
bool AddBackstop(const std::vector<Vector2>& raw, float depth, std::vector<Collider2D::Shape>& out) {
  std::vector<Vector2> p;
  for (Vector2 v : raw)
    if (p.empty() || (v - p.back()).sqrMagnitude() > 1e-8f) p.push_back(v);
  while (p.size() > 1 && (p.back() - p.front()).sqrMagnitude() <= 1e-8f) p.pop_back();
  size_t n = p.size();
  if (n < 3) return false;
  float area2 = 0;
  for (size_t i = 0; i < n; ++i) area2 += Cross(p[i], p[(i + 1) % n]);
  if (area2 == 0) return false;
  float side = area2 > 0 ? 1.0f : -1.0f;  // +1 for a counter-clockwise outline
  std::vector<Vector2> normal(n);          // outward normal of edge i (from p[i] to p[i+1])
  for (size_t i = 0; i < n; ++i) {
    Vector2 d = (p[(i + 1) % n] - p[i]).normalized();
    if (i > 0 && Cross(p[i] - p[i - 1], p[(i + 1) % n] - p[i]) * side < -1e-6f) return false;
    normal[i] = Vector2{d.y, -d.x} * side;
  }
  if (Cross(p[0] - p[n - 1], p[1] - p[0]) * side < -1e-6f) return false;
  std::vector<Vector2> miter(n);  // at vertex i, between edges i-1 and i
  for (size_t i = 0; i < n; ++i) {
    Vector2 a = normal[(i + n - 1) % n], b = normal[i];
    float c = 1.0f + Vector2::Dot(a, b);
    Vector2 m = c > 0.125f ? (a + b) / c : b;  // a needle-sharp corner gets a plain offset
    miter[i] = m;
  }
  for (size_t i = 0; i < n; ++i) {
    size_t j = (i + 1) % n;
    Collider2D::Shape q;
    q.kind = Collider2D::Shape::Kind::Polygon;
    q.points = {p[i] + miter[i] * kBackstopGap, p[j] + miter[j] * kBackstopGap,
                p[j] + miter[j] * (kBackstopGap + depth), p[i] + miter[i] * (kBackstopGap + depth)};
    out.push_back(std::move(q));
  }
  return true;
}
}  // namespace

void ChainCollider2D::GetShapes(std::vector<Shape>& out) const {
  if (points_.empty()) return;
  Shape s;
  s.kind = Shape::Kind::Loop;
  s.holdInside = holdInside_;
  s.points.reserve(points_.size());
  for (Vector2 p : points_) s.points.push_back(p + offset());
  if (holdInside_ && backstop_ > 0 && !AddBackstop(s.points, backstop_, out))
    Debug::LogWarningFormat("the outline of {} is not convex: it gets no backstop", gameObject()->name());
  out.push_back(std::move(s));
}

}  // namespace engine
