#pragma once
// An open line of segments through its points (local space, plus the offset). Each segment is
// solid from both sides. For a closed outline that holds bodies in, use ChainCollider2D.
#include <vector>

#include "engine/physics/Collider2D.h"

namespace engine {

class EdgeCollider2D : public Collider2D {
 public:
  const std::vector<Vector2>& points() const { return points_; }
  /// Sets the points (contacts restart). Segments shorter than Box2D's slop are skipped.
  void SetPoints(std::vector<Vector2> points);

 protected:
  void GetShapes(std::vector<Shape>& out) const override;

 private:
  std::vector<Vector2> points_{{-0.5f, 0.0f}, {0.5f, 0.0f}};
};

}  // namespace engine
