#pragma once
// A 2D physics body on its object. The body follows the object's transform both ways: moving the
// transform from game code moves the body before the next physics step, and after each step the
// body's pose is written to the transform. Colliders on the same object become its shapes.
// A disabled body or one on an inactive object is out of the simulation (its contacts end).
#include <cstdint>

#include "engine/core/Behaviour.h"
#include "engine/core/Vector2.h"

class b2Body;

namespace engine {

class Collider2D;
class PhysicsWorld;

enum class RigidbodyType2D { Dynamic, Kinematic, Static };

enum class ForceMode2D {
  Force,    // continuous force, applied over the next step
  Impulse,  // instant change of momentum
};

class Rigidbody2D : public Behaviour {
 public:
  Rigidbody2D();
  ~Rigidbody2D() override;

  RigidbodyType2D bodyType() const { return type_; }
  /// Changes the body's type (its contacts restart).
  void SetBodyType(RigidbodyType2D type);

  /// Mass in kilograms: the value set, or with automatic mass the sum of the colliders' density × area.
  float mass() const;
  /// Sets the mass directly (turns automatic mass off); values ≤ 0 are raised to 0.0001.
  void SetMass(float mass);
  bool useAutoMass() const { return useAutoMass_; }
  /// With automatic mass the colliders' densities decide the mass; without, the mass set does.
  void SetUseAutoMass(bool on);

  /// Linear drag: the velocity is scaled by 1 / (1 + dt × drag) on every step.
  float drag() const { return drag_; }
  void SetDrag(float drag);
  float angularDrag() const { return angularDrag_; }
  void SetAngularDrag(float drag);
  float gravityScale() const { return gravityScale_; }
  void SetGravityScale(float scale);

  /// Linear velocity in units per second.
  Vector2 velocity() const;
  void SetVelocity(Vector2 v);
  /// Angular velocity in degrees per second, counter-clockwise.
  float angularVelocity() const;
  void SetAngularVelocity(float degreesPerSecond);

  /// World position of the body.
  Vector2 position() const;
  /// Teleports the body (and its transform) to `p`.
  void SetPosition(Vector2 p);
  /// Rotation about z in degrees.
  float rotation() const;
  /// Turns the body (and its transform) to `degrees`.
  void SetRotation(float degrees);

  /// Whether the body takes part in the simulation at all.
  bool simulated() const { return simulated_; }
  void SetSimulated(bool on);
  /// Keeps the body from turning.
  bool freezeRotation() const { return freezeRotation_; }
  void SetFreezeRotation(bool on);

  /// Adds a force or an impulse at the centre of mass (ignored while out of the simulation).
  void AddForce(Vector2 force, ForceMode2D mode = ForceMode2D::Force);
  /// Adds a torque (degrees are not involved: N·m, or N·m·s for an impulse).
  void AddTorque(float torque, ForceMode2D mode = ForceMode2D::Force);
  /// Moves the body to `p` during the next step, colliding on the way (exact for kinematic bodies).
  void MovePosition(Vector2 p);

  bool IsAwake() const;
  void WakeUp();
  void Sleep();

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  friend class Collider2D;
  friend class PhysicsWorld;

  /// Mass data after a shape or setting change.
  void ApplyMass();
  /// In or out of the simulation after a switch changed.
  void UpdateEnabled();
  /// Moves the body to the transform's pose (and refreshes shapes when the scale changed).
  void SyncFromTransform();
  /// Remembers the transform's state as in step with the body.
  void RefreshStamp();
  /// Re-creates the shapes of every collider on this body (after a scale change).
  void RebuildColliders();
  /// Takes the body out of the world: its colliders are detached first.
  void DestroyBody(bool reattachColliders);
  void OnWorldGone();
  bool inSimulation() const;

  b2Body* body_ = nullptr;
  PhysicsWorld* world_ = nullptr;
  int index_ = -1;  // place in the world's body list

  RigidbodyType2D type_ = RigidbodyType2D::Dynamic;
  float mass_ = 1.0f;
  float drag_ = 0.0f;
  float angularDrag_ = 0.05f;
  float gravityScale_ = 1.0f;
  Vector2 velocity_;          // kept while there is no body
  float angularVelocity_ = 0;  // degrees per second, kept while there is no body
  bool useAutoMass_ = false;
  bool simulated_ = true;
  bool freezeRotation_ = false;
  bool live_ = false;  // enabled and on an active object

  // Transform sync state.
  uint64_t stamp_ = 0;
  int depth_ = 0;
  int layer_ = 0;
  Vector2 scale_{1, 1};
  float lastX_ = 0, lastY_ = 0, lastAngle_ = 0;  // pose last written to (or read from) the transform

  // Pending MovePosition.
  bool hasMove_ = false;
  bool moveActive_ = false;  // its velocity is borrowed for the step under way
  Vector2 moveTarget_;
  Vector2 moveSavedVelocity_;
};

}  // namespace engine
