#pragma once
// What a collision or trigger callback is told: the other side of the pair (its collider, body,
// object and layer) as it was when the contact began or ended, and this side's own collider.
// The handles read empty once their targets are destroyed; the layer is a copy.
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector2.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"

namespace engine {

class Collision2D {
 public:
  /// The other collider of the pair.
  Collider2D* collider() const { return collider_.Get(); }
  /// This object's own collider of the pair.
  Collider2D* otherCollider() const { return otherCollider_.Get(); }
  /// The other collider's body, or nullptr for a static collider.
  Rigidbody2D* rigidbody() const { return rigidbody_.Get(); }
  /// This side's body, or nullptr.
  Rigidbody2D* otherRigidbody() const { return otherRigidbody_.Get(); }
  /// The other object.
  GameObject* gameObject() const { return gameObject_.Get(); }
  /// Layer index of the other object.
  int layer() const { return layer_; }
  /// Name of the other object's layer (empty when the layer has no name).
  const std::string& layerName() const { return layerName_; }
  /// Velocity of the other body relative to this one when the contact began (zero on exit).
  Vector2 relativeVelocity() const { return relativeVelocity_; }
  /// A world point of the contact when it began (zero on exit and for triggers).
  Vector2 point() const { return point_; }
  /// Contact normal pointing from this collider towards the other (zero on exit and for triggers).
  Vector2 normal() const { return normal_; }

 private:
  friend class ContactDispatcher;
  Ref<Collider2D> collider_;
  Ref<Collider2D> otherCollider_;
  Ref<Rigidbody2D> rigidbody_;
  Ref<Rigidbody2D> otherRigidbody_;
  Ref<GameObject> gameObject_;
  int layer_ = 0;
  std::string layerName_;
  Vector2 relativeVelocity_;
  Vector2 point_;
  Vector2 normal_;
};

}  // namespace engine
