#pragma once
// Base of the 2D colliders. A collider on an object with a Rigidbody2D is a shape of that body;
// without one it is a static shape placed by its own transform (moving the transform moves it).
// Each collider is filtered by its object's layer against the layer collision matrix. A trigger
// collider reports overlaps but does not push.
#include <cstdint>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector2.h"

class b2Body;
class b2Fixture;

namespace engine {

class PhysicsWorld;
class Rigidbody2D;

class Collider2D : public Behaviour {
 public:
  Collider2D();
  ~Collider2D() override;

  bool isTrigger() const { return isTrigger_; }
  /// Switches between solid and trigger (contacts restart).
  void SetIsTrigger(bool on);
  /// Mass per unit area, used by a body with automatic mass.
  float density() const { return density_; }
  void SetDensity(float d);
  /// Coulomb friction (pairs combine as the square root of the product).
  float friction() const { return friction_; }
  void SetFriction(float f);
  /// Restitution, 0 (no bounce) to 1 (pairs combine as the larger value).
  float bounciness() const { return bounciness_; }
  void SetBounciness(float b);
  /// Local offset of the shape from the object's origin.
  Vector2 offset() const { return offset_; }
  void SetOffset(Vector2 o);

  /// The body this collider is a shape of, or nullptr for a static collider.
  Rigidbody2D* attachedRigidbody() const;
  /// True while this collider touches `other` (after the last step).
  bool IsTouching(const Collider2D* other) const;
  /// Box2D fixtures this collider currently has in the world (0 while off or invalid).
  int shapeCount() const { return static_cast<int>(fixtures_.size()); }

  void OnEnable() override;
  void OnDisable() override;

  /// One piece of a collider's geometry, in the object's local space before scaling.
  struct Shape {
    enum class Kind { Circle, Polygon, Segment, Loop };
    Kind kind = Kind::Circle;
    std::vector<Vector2> points;  // circle: centre; polygon: convex outline; segment: 2; loop: outline
    float radius = 0;             // circle only
    bool holdInside = true;       // loop only: solid against bodies inside (else against outside)
  };

 protected:
  /// The collider's geometry (offset included).
  virtual void GetShapes(std::vector<Shape>& out) const = 0;
  /// Subclasses call this after a geometry change so the world rebuilds the collider.
  void ShapeChanged();

 private:
  friend class ContactDispatcher;
  friend class LayerContactFilter;
  friend class PhysicsWorld;
  friend class Rigidbody2D;

  /// Puts the collider into the world: on its object's body, or on a static body of its own.
  void Attach();
  /// Takes the collider out of the world (its contacts end); with `deliver` the exit callbacks
  /// run before this returns, so the caller must not touch the collider afterwards.
  void Detach(bool deliver);
  void Rebuild();
  void BuildFixtures();
  /// Moves the own static body to the transform's pose.
  void SyncStaticFromTransform();
  void RefreshStamp();
  void OnWorldGone();
  bool attached() const { return body_ != nullptr; }

  std::vector<b2Fixture*> fixtures_;
  b2Body* body_ = nullptr;     // body that holds the fixtures
  b2Body* ownBody_ = nullptr;  // static body of a collider without rigidbody
  Ref<Rigidbody2D> attachedRb_;
  PhysicsWorld* world_ = nullptr;
  int staticIndex_ = -1;

  Vector2 offset_;
  float density_ = 1.0f;
  float friction_ = 0.4f;
  float bounciness_ = 0.0f;
  bool isTrigger_ = false;
  bool multiContact_ = false;  // may touch one collider through several Box2D contacts
  bool live_ = false;

  int filterLayer_ = 0;  // the object's layer as the contact filter sees it
  Vector2 builtScale_{1, 1};
  uint64_t stamp_ = 0;
  int depth_ = 0;
};

}  // namespace engine
