#pragma once
// A closed outline (a Box2D chain loop), such as the sieve's rim. Box2D 2.4 makes a chain solid
// from one side only; this collider winds the outline so the solid side faces the inside
// (bodies inside are held, bodies outside pass through) unless told to face outwards.
// The points may be given in either winding; the collider counts as one collider for callbacks
// however many of its edges a body touches.
// A one-sided edge lets go of a body whose centre has been pushed past it (a pile of bodies
// slammed against the rim can do that within one step). A convex outline that holds bodies in
// therefore also gets a backstop: a ring of solid blocks just behind the outline that pushes
// such a body back in. It never touches a body resting against the outline.
#include <vector>

#include "engine/physics/Collider2D.h"

namespace engine {

class ChainCollider2D : public Collider2D {
 public:
  const std::vector<Vector2>& points() const { return points_; }
  /// Sets the outline (at least 3 distinct points; contacts restart).
  void SetPoints(std::vector<Vector2> points);
  /// Sets the outline to a regular polygon of `segments` sides around the offset.
  void SetCircle(float radius, int segments = 64);
  /// True (the default): bodies inside are held. False: bodies are kept out of the outline.
  bool holdInside() const { return holdInside_; }
  void SetHoldInside(bool on);
  /// Depth of the backstop behind the outline (local units, default 1); 0 turns it off.
  float backstop() const { return backstop_; }
  void SetBackstop(float thickness);

 protected:
  void GetShapes(std::vector<Shape>& out) const override;

 private:
  std::vector<Vector2> points_;
  bool holdInside_ = true;
  float backstop_ = 1.0f;
};

}  // namespace engine
