/*
 * Derives a rectangle from its parent's size, its anchors, pivot and size delta each time it is
 * asked, and converts between anchored and local positions. Setters that alter the shape go
 * through ChangeShape, which records anchored positions, applies the change and then writes local
 * positions back. The anchored position is computed from the local one, so it would drift if a
 * shape changed outside that path.
 */
#include "engine/ui/RectTransform.h"

#include <cmath>
#include <limits>
#include <utility>
#include <vector>

#include "engine/core/GameObject.h"

namespace engine {

RectTransform::RectTransform() = default;
RectTransform::~RectTransform() = default;

RectTransform* RectTransform::parentRect() const {
  return dynamic_cast<RectTransform*>(parent());
}

Vector2 RectTransform::ParentSize() const {
  RectTransform* p = parentRect();
  return p ? p->rect().size() : Vector2{};
}

Rect RectTransform::rect() const {
  // Stretched anchors take a share of the parent: a parent 200 wide, anchors 0 to 1 and size delta
  // -20 give 180. Under a plain transform the parent size is zero, leaving the size delta alone.
  Vector2 size = Vector2::Scale(ParentSize(), anchorMax_ - anchorMin_) + sizeDelta_;
  return Rect(-pivot_.x * size.x, -pivot_.y * size.y, size.x, size.y);
}

Vector2 RectTransform::AnchorReference() const {
  RectTransform* p = parentRect();
  if (!p) return {};
  Rect pr = p->rect();
  // The reference lies between the anchors at the pivot's fraction: anchors 0.2 and 0.6 with pivot
  // 0.5 give 0.4 of the parent's width.
  Vector2 anchor = anchorMin_ + Vector2::Scale(anchorMax_ - anchorMin_, pivot_);
  return {pr.x + pr.width * anchor.x, pr.y + pr.height * anchor.y};
}

Vector2 RectTransform::anchoredPosition() const { return localPosition().xy() - AnchorReference(); }

void RectTransform::SetAnchoredPosition(Vector2 v) {
  Vector3 lp = localPosition();
  Vector2 ref = AnchorReference();
  // Layout passes set every child every frame; only real moves count as changes.
  if (Vector2{lp.x - ref.x, lp.y - ref.y} == v) return;
  SetLocalPosition(Vector3{ref.x + v.x, ref.y + v.y, lp.z});
}

template <class F>
void RectTransform::ChangeShape(F&& change) {
  // Snapshot, parent first, the anchored position of each child whose placement depends on this
  // rectangle, descending into children whose own size follows their parent's.
  std::vector<std::pair<RectTransform*, Vector2>> saved;
  auto collect = [&saved](auto& self, const RectTransform* rt) -> void {
    for (auto& ch : rt->gameObject()->children()) {
      auto* crt = dynamic_cast<RectTransform*>(ch->transform());
      if (!crt) continue;
      saved.emplace_back(crt, crt->anchoredPosition());
      // With equal anchors the child's size is its size delta alone, so its own children cannot
      // shift and the descent stops.
      if (crt->anchorMin_ != crt->anchorMax_) self(self, crt);
    }
  };
  Vector3 lpBefore = localPosition();
  Vector2 apBefore = anchoredPosition();
  // Must run before the change: afterwards the anchored positions would be measured from the new
  // reference points.
  collect(collect, this);
  change();
  ++rectVersion_;
  // This object's own anchored position is kept too (anchors and pivot move the rectangle, not
  // the anchored position).
  Vector2 ref = AnchorReference();
  Vector3 lp{ref.x + apBefore.x, ref.y + apBefore.y, lpBefore.z};
  if (lp != lpBefore) SetLocalPosition(lp);
  for (auto& [rt, ap] : saved) {
    ++rt->rectVersion_;
    rt->SetAnchoredPosition(ap);
  }
}

void RectTransform::SetAnchorMin(Vector2 v) {
  if (v == anchorMin_) return;
  ChangeShape([&] { anchorMin_ = v; });
}

void RectTransform::SetAnchorMax(Vector2 v) {
  if (v == anchorMax_) return;
  ChangeShape([&] { anchorMax_ = v; });
}

void RectTransform::SetAnchors(Vector2 min, Vector2 max) {
  if (min == anchorMin_ && max == anchorMax_) return;
  ChangeShape([&] {
    anchorMin_ = min;
    anchorMax_ = max;
  });
}

void RectTransform::SetPivot(Vector2 v) {
  if (v == pivot_) return;
  ChangeShape([&] { pivot_ = v; });
}

void RectTransform::SetSizeDelta(Vector2 v) {
  if (v == sizeDelta_) return;
  ChangeShape([&] { sizeDelta_ = v; });
}

void RectTransform::SetOffsetMin(Vector2 v) {
  // Raising the corner by 10 with pivot 0.5 takes 10 off the size and moves the pivot by 5, so the
  // opposite corner stays put.
  Vector2 offset = v - offsetMin();
  Vector2 ap = anchoredPosition();
  SetSizeDelta(sizeDelta_ - offset);
  SetAnchoredPosition(ap + Vector2::Scale(offset, Vector2::one() - pivot_));
}

void RectTransform::SetOffsetMax(Vector2 v) {
  Vector2 offset = v - offsetMax();
  Vector2 ap = anchoredPosition();
  SetSizeDelta(sizeDelta_ + offset);
  SetAnchoredPosition(ap + Vector2::Scale(offset, pivot_));
}

void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float size) {
  Vector2 parent = ParentSize();
  Vector2 sd = sizeDelta_;
  if (axis == Axis::Horizontal) sd.x = size - parent.x * (anchorMax_.x - anchorMin_.x);
  else sd.y = size - parent.y * (anchorMax_.y - anchorMin_.y);
  SetSizeDelta(sd);
}

void RectTransform::SetInsetAndSizeFromParentEdge(Edge edge, float inset, float size) {
  bool vertical = edge == Edge::Top || edge == Edge::Bottom;
  bool far = edge == Edge::Top || edge == Edge::Right;
  float a = far ? 1.0f : 0.0f;
  Vector2 amin = anchorMin_, amax = anchorMax_;
  Vector2 sd = sizeDelta_;
  Vector2 ap = anchoredPosition();
  if (vertical) {
    amin.y = amax.y = a;
    sd.y = size;
    // At a far edge positions run negative: top, inset 10, size 40 and pivot 0.5 give -10 - 20 =
    // -30.
    ap.y = far ? -inset - size * (1.0f - pivot_.y) : inset + size * pivot_.y;
  } else {
    amin.x = amax.x = a;
    sd.x = size;
    ap.x = far ? -inset - size * (1.0f - pivot_.x) : inset + size * pivot_.x;
  }
  SetAnchors(amin, amax);
  SetSizeDelta(sd);
  // Set last, because the two calls before it restore the old anchored position.
  SetAnchoredPosition(ap);
}

std::array<Vector3, 4> RectTransform::GetLocalCorners() const {
  Rect r = rect();
  return {Vector3{r.xMin(), r.yMin(), 0}, Vector3{r.xMin(), r.yMax(), 0}, Vector3{r.xMax(), r.yMax(), 0},
          Vector3{r.xMax(), r.yMin(), 0}};
}

std::array<Vector3, 4> RectTransform::GetWorldCorners() const {
  auto c = GetLocalCorners();
  Matrix4x4 m = localToWorldMatrix();
  for (auto& p : c) p = m.MultiplyPoint(p);
  return c;
}

Vector2 RectTransform::WorldToLocalPoint(Vector2 worldPoint) const {
  // Solved in the plane: UI animations set the z scale to 0, which makes the full 4x4 matrix
  // singular although the rectangle is perfectly visible.
  Matrix4x4 m = localToWorldMatrix();
  float a = m.m[0], b = m.m[4], c = m.m[1], d = m.m[5];
  float det = a * d - b * c;
  // A rectangle squashed to a line has no inverse; infinity lies in no finite rectangle, and
  // callers can test for it.
  if (std::fabs(det) < 1e-12f) return {std::numeric_limits<float>::infinity(), std::numeric_limits<float>::infinity()};
  float px = worldPoint.x - m.m[12], py = worldPoint.y - m.m[13];
  return {(d * px - b * py) / det, (-c * px + a * py) / det};
}

bool RectTransform::ContainsWorldPoint(Vector2 worldPoint) const {
  return rect().Contains(WorldToLocalPoint(worldPoint));
}

}  // namespace engine
