/*
 * Turns the size into one four-cornered polygon centred on the offset; a changed size rebuilds the
 * collider, while an equal one leaves contacts undisturbed.
 */
#include "engine/physics/BoxCollider2D.h"

namespace engine {

void BoxCollider2D::SetSize(Vector2 s) {
  if (s == size_) return;
  size_ = s;
  ShapeChanged();
}

void BoxCollider2D::GetShapes(std::vector<Shape>& out) const {
  Vector2 h = size_ * 0.5f;
  Vector2 o = offset();
  Shape s;
  s.kind = Shape::Kind::Polygon;
  s.points = {o + Vector2{-h.x, -h.y}, o + Vector2{h.x, -h.y}, o + Vector2{h.x, h.y}, o + Vector2{-h.x, h.y}};
  out.push_back(std::move(s));
}

}  // namespace engine
