#pragma once
// A box collider: width and height around the offset, in the object's local space.
#include "engine/physics/Collider2D.h"

namespace engine {

class BoxCollider2D : public Collider2D {
 public:
  Vector2 size() const { return size_; }
  /// Sets the size (contacts restart); a box thinner than Box2D's slop has no shape.
  void SetSize(Vector2 s);

 protected:
  void GetShapes(std::vector<Shape>& out) const override;

 private:
  Vector2 size_{1, 1};
};

}  // namespace engine
