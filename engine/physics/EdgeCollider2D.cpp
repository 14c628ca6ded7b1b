/*
 * Turns an open polyline into separate segments between neighbouring points, with the offset
 * added: four points give three segments, fewer than two give none.
 */
#include "engine/physics/EdgeCollider2D.h"

namespace engine {

void EdgeCollider2D::SetPoints(std::vector<Vector2> points) {
  points_ = std::move(points);
  ShapeChanged();
}

void EdgeCollider2D::GetShapes(std::vector<Shape>& out) const {
  Vector2 o = offset();
  for (size_t i = 1; i < points_.size(); ++i) {
    Shape s;
    s.kind = Shape::Kind::Segment;
    s.points = {points_[i - 1] + o, points_[i] + o};
    out.push_back(std::move(s));
  }
}

}  // namespace engine
