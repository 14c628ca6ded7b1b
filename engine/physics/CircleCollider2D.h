#pragma once
// A circle collider: radius and offset in the object's local space (scaled by the larger axis).
#include "engine/physics/Collider2D.h"

namespace engine {

class CircleCollider2D : public Collider2D {
 public:
  float radius() const { return radius_; }
  /// Sets the radius (contacts restart); a radius ≤ 0 leaves the collider without a shape.
  void SetRadius(float r);

 protected:
  void GetShapes(std::vector<Shape>& out) const override;

 private:
  float radius_ = 0.5f;
};

}  // namespace engine
