/*
 * Supplies one circle centred on the offset, passing the radius on raw because BuildFixtures
 * scales and validates it.
 */
#include "engine/physics/CircleCollider2D.h"

namespace engine {

void CircleCollider2D::SetRadius(float r) {
  if (r == radius_) return;
  radius_ = r;
  ShapeChanged();
}

void CircleCollider2D::GetShapes(std::vector<Shape>& out) const {
  Shape s;
  s.kind = Shape::Kind::Circle;
  s.points = {offset()};
  s.radius = radius_;
  out.push_back(std::move(s));
}

}  // namespace engine
