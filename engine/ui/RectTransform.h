#pragma once
// A transform that places its object as a rectangle inside its parent's rectangle: anchors (as
// fractions of the parent rectangle), a pivot (as a fraction of its own), a size relative to the
// anchors and the pivot's position relative to the anchors. Added with AddComponent, it replaces
// the object's transform. The local position stays the one truth the matrices read: the anchored
// position is derived from it, and when a rectangle changes size the children's local positions
// are updated at once so that their anchored positions hold.
#include <array>

#include "engine/core/Transform.h"
#include "engine/core/Vector2.h"
#include "engine/render/Rect.h"

namespace engine {

class RectTransform : public Transform {
 public:
  enum class Axis { Horizontal = 0, Vertical = 1 };
  enum class Edge { Left, Right, Top, Bottom };

  RectTransform();
  ~RectTransform() override;

  Vector2 anchorMin() const { return anchorMin_; }
  /// Lower-left anchor, as a fraction of the parent rectangle.
  void SetAnchorMin(Vector2 v);
  Vector2 anchorMax() const { return anchorMax_; }
  /// Upper-right anchor, as a fraction of the parent rectangle.
  void SetAnchorMax(Vector2 v);
  /// Both anchors at once (one update of the children).
  void SetAnchors(Vector2 min, Vector2 max);
  Vector2 pivot() const { return pivot_; }
  /// The point the rectangle is placed, scaled and rotated about, as a fraction of its own size.
  void SetPivot(Vector2 v);
  Vector2 sizeDelta() const { return sizeDelta_; }
  /// Size of the rectangle beyond the distance between the anchors.
  void SetSizeDelta(Vector2 v);
  /// Position of the pivot relative to the anchors' reference point.
  Vector2 anchoredPosition() const;
  void SetAnchoredPosition(Vector2 v);
  /// Lower-left corner relative to the lower-left anchor.
  Vector2 offsetMin() const { return anchoredPosition() - Vector2::Scale(sizeDelta_, pivot_); }
  void SetOffsetMin(Vector2 v);
  /// Upper-right corner relative to the upper-right anchor.
  Vector2 offsetMax() const { return anchoredPosition() + Vector2::Scale(sizeDelta_, Vector2::one() - pivot_); }
  void SetOffsetMax(Vector2 v);

  /// The rectangle in local space (the pivot is the origin).
  Rect rect() const;
  /// Sets the size along one axis, keeping the anchors (sizeDelta follows).
  void SetSizeWithCurrentAnchors(Axis axis, float size);
  /// Anchors the rectangle to one edge of its parent, `inset` from it, with the given size.
  void SetInsetAndSizeFromParentEdge(Edge edge, float inset, float size);

  /// Corners in local space: lower-left, upper-left, upper-right, lower-right.
  std::array<Vector3, 4> GetLocalCorners() const;
  /// Corners in world space, same order.
  std::array<Vector3, 4> GetWorldCorners() const;
  /// True when the world point (on a screen-space canvas: a screen pixel) lies inside the rectangle.
  bool ContainsWorldPoint(Vector2 worldPoint) const;
  /// The world point in this rectangle's local space (pivot at the origin).
  Vector2 WorldToLocalPoint(Vector2 worldPoint) const;

  /// Parent's rectangle transform, or nullptr when the parent is a plain transform (or none).
  RectTransform* parentRect() const;
  /// Incremented whenever this rectangle's size, anchors or pivot change.
  uint32_t rectVersion() const { return rectVersion_; }

 private:
  // Reference point of the anchors in the parent's local space, for this object's pivot.
  Vector2 AnchorReference() const;
  Vector2 ParentSize() const;
  // Applies a change of this rectangle's shape and keeps every affected child where its anchored
  // position says it is.
  template <class F>
  void ChangeShape(F&& change);

  Vector2 anchorMin_{0.5f, 0.5f};
  Vector2 anchorMax_{0.5f, 0.5f};
  Vector2 pivot_{0.5f, 0.5f};
  Vector2 sizeDelta_{100.0f, 100.0f};
  uint32_t rectVersion_ = 0;
};

}  // namespace engine
