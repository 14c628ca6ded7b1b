/*
 * Ties a Box2D body to a game object and keeps their poses in agreement. Awake creates the body
 * disabled, UpdateEnabled takes it in and out of the simulation, and DestroyBody can hand its
 * colliders back as static shapes. Settings such as drag, gravity scale and velocity are stored
 * here and passed on if a body exists, so they may be set before Awake. Code that sets a pose also
 * records it and refreshes the transform stamp, by which PhysicsWorld recognises outside moves.
 * Public angles are in degrees, Box2D's in radians.
 */
#include "engine/physics/Rigidbody2D.h"

#include <algorithm>
#include <cmath>

#include <box2d/b2_body.h>
#include <box2d/b2_fixture.h>
#include <box2d/b2_world.h>

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Mathf.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/PhysicsLayers.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/TransformSync.h"

namespace engine {

namespace {
// Lower limit for SetMass; given a mass of zero or less, Box2D would use 1 for a dynamic body.
constexpr float kMinMass = 0.0001f;

b2BodyType ToBox2D(RigidbodyType2D t) {
  switch (t) {
    case RigidbodyType2D::Kinematic: return b2_kinematicBody;
    case RigidbodyType2D::Static: return b2_staticBody;
    case RigidbodyType2D::Dynamic: break;
  }
  return b2_dynamicBody;
}

b2Vec2 ToB2(Vector2 v) { return {v.x, v.y}; }

// The distinct colliders whose fixtures sit on `body`.
std::vector<Collider2D*> CollidersOn(b2Body* body) {
  std::vector<Collider2D*> out;
  for (b2Fixture* f = body->GetFixtureList(); f; f = f->GetNext()) {
    auto* c = reinterpret_cast<Collider2D*>(f->GetUserData().pointer);
    // A collider may own several fixtures but must be rebuilt once. Callers also rely on the list
    // being a copy, since detaching changes the fixture list.
    if (c && std::find(out.begin(), out.end(), c) == out.end()) out.push_back(c);
  }
  return out;
}

bool CheckFinite(Vector2 v, const char* what) {
  if (detail::Finite(v)) return true;
  Debug::LogWarningFormat("Rigidbody2D::{} ignored a non-finite value", what);
  return false;
}

// Drag and similar settings: finite and not negative.
float NonNegative(float v, const char* what) {
  if (std::isfinite(v) && v >= 0) return v;
  Debug::LogWarningFormat("Rigidbody2D::{} got {}; using 0", what, v);
  return 0;
}
}  // namespace

Rigidbody2D::Rigidbody2D() = default;

Rigidbody2D::~Rigidbody2D() {
  // Normally gone in OnDestroy; this covers a body deleted without its callbacks.
  if (body_ && world_) DestroyBody(false);
}

void Rigidbody2D::Awake() {
  GameObject* go = gameObject();
  // Looks for an existing body and not just a second component, so the first one to wake wins. The
  // ignored one keeps a null body_, which the other methods check before use.
  for (Rigidbody2D* other : go->GetComponents<Rigidbody2D>())
    if (other != this && other->body_) {
      Debug::LogErrorFormat("{} already has a Rigidbody2D; the second one is ignored", go->name());
      return;
    }
  world_ = &PhysicsWorld::Get();
  Transform* t = transform();
  detail::Pose2D pose = detail::ReadPose(t);
  if (!detail::Finite(pose.position) || !std::isfinite(pose.angle)) {
    Debug::LogErrorFormat("{} has a non-finite position; its body starts at the origin", go->name());
    pose = {};
  }
  b2BodyDef bd;
  bd.type = ToBox2D(type_);
  bd.position.Set(pose.position.x, pose.position.y);
  bd.angle = pose.angle;
  // Values set before Awake reach the body through this definition.
  bd.linearVelocity = ToB2(velocity_);
  bd.angularVelocity = angularVelocity_ * Mathf::Deg2Rad;
  bd.linearDamping = drag_;
  bd.angularDamping = angularDrag_;
  bd.gravityScale = gravityScale_;
  bd.fixedRotation = freezeRotation_;
  bd.enabled = false;  // OnEnable brings it in
  bd.userData.pointer = reinterpret_cast<uintptr_t>(this);
  body_ = world_->world_->CreateBody(&bd);
  world_->AddBody(this);
  lastX_ = pose.position.x;
  lastY_ = pose.position.y;
  lastAngle_ = pose.angle;
  // Layer and scale are recorded here so that UpdateEnabled and SyncFromTransform react only to
  // later changes.
  layer_ = go->layer();
  Vector3 ls = t->lossyScale();
  scale_ = {ls.x, ls.y};
  RefreshStamp();
  ApplyMass();
  // Colliders that were static shapes until now become shapes of this body.
  bool moved = false;
  for (Collider2D* c : go->GetComponents<Collider2D>())
    if (c->attached() && c->ownBody_) {
      c->Detach(false);
      c->Attach();
      moved = true;
    }
  // Giving up the static shapes ends their contacts; one call after the loop reports them
  // together.
  if (moved) world_->AfterChange();
}

void Rigidbody2D::OnEnable() {
  live_ = true;
  UpdateEnabled();
}

void Rigidbody2D::OnDisable() {
  live_ = false;
  UpdateEnabled();
}

void Rigidbody2D::OnDestroy() { DestroyBody(true); }

bool Rigidbody2D::inSimulation() const { return body_ && body_->IsEnabled(); }

void Rigidbody2D::UpdateEnabled() {
  if (!body_) return;
  // Both switches must be on. Comparing with the body's state makes repeated calls harmless.
  bool want = live_ && simulated_;
  if (want == body_->IsEnabled()) return;
  if (want) {
    // The object may have moved, changed layer or scale while its body was out.
    if (gameObject()->layer() != layer_) {
      layer_ = gameObject()->layer();
      PhysicsWorld::SetFilterLayer(body_, layer_);
    }
    // Must come before SetEnabled, so that the body enters the world at its current pose and scale
    // and not at the old one.
    SyncFromTransform();
    body_->SetEnabled(true);
  } else {
    body_->SetEnabled(false);  // ends its contacts
    world_->AfterChange();
  }
}

void Rigidbody2D::SyncFromTransform() {
  Transform* t = transform();
  detail::Pose2D pose = detail::ReadPose(t);
  if (!detail::Finite(pose.position) || !std::isfinite(pose.angle)) {
    Debug::LogErrorFormat("{} moved to a non-finite position; its body stays where it was", gameObject()->name());
  } else {
    const b2Vec2& p = body_->GetPosition();
    // When the pose already agrees, a changed stamp alone does not wake a sleeping body.
    if (p.x != pose.position.x || p.y != pose.position.y || body_->GetAngle() != pose.angle) {
      body_->SetTransform({pose.position.x, pose.position.y}, pose.angle);
      if (type_ != RigidbodyType2D::Static) body_->SetAwake(true);
    }
    lastX_ = pose.position.x;
    lastY_ = pose.position.y;
    lastAngle_ = pose.angle;
  }
  Vector3 ls = t->lossyScale();
  // Box2D shapes have no separate scale; it is built into their geometry, so a change means new
  // shapes.
  if (ls.x != scale_.x || ls.y != scale_.y) {
    scale_ = {ls.x, ls.y};
    RebuildColliders();
  }
  // Also reached after a rejected pose, so the error is logged once per change and not on every
  // step.
  RefreshStamp();
}

// The call also fills in depth_, by which PhysicsWorld orders parents before children.
void Rigidbody2D::RefreshStamp() { stamp_ = detail::TransformStamp(transform(), depth_); }

void Rigidbody2D::RebuildColliders() {
  for (Collider2D* c : CollidersOn(body_)) {
    c->Detach(false);
    c->Attach();
  }
}

void Rigidbody2D::ApplyMass() {
  if (!body_ || type_ != RigidbodyType2D::Dynamic) return;
  // Gives the mass and inertia that follow from the shapes' densities: the final result with
  // automatic mass, otherwise the basis for the scaling below.
  body_->ResetMassData();
  if (useAutoMass_) return;
  b2MassData md;
  body_->GetMassData(&md);
  // Keep the shapes' centre and their inertia's proportions; only the total mass is set.
  if (md.mass > 0) {
    // Inertia is proportional to mass: shapes with mass 2 and inertia 3 get an inertia of 9 when
    // mass_ is 6.
    md.I *= mass_ / md.mass;
  } else {
    // With no mass from shapes there are no proportions to keep, so the whole mass sits at the
    // body's origin.
    md.I = 0;
    md.center.SetZero();
  }
  md.mass = mass_;
  body_->SetMassData(&md);
}

void Rigidbody2D::DestroyBody(bool reattachColliders) {
  if (!body_ || !world_) return;
  PhysicsWorld* w = world_;
  // Collected before detaching, because the colliders are found through their fixtures.
  std::vector<Collider2D*> colliders = CollidersOn(body_);
  for (Collider2D* c : colliders) c->Detach(false);
  w->RemoveBody(this);
  w->world_->DestroyBody(body_);
  // Cleared before colliders attach again, so that none can reach the destroyed body through this
  // component.
  body_ = nullptr;
  // The world's move list may still refer to this component; StartMoves skips it once the flag is
  // off.
  hasMove_ = false;
  if (reattachColliders) {
    // Colliders that stay on the object carry on as static shapes.
    for (Collider2D* c : colliders)
      if (c->live_ && !c->IsDestroyRequested()) c->Attach();
    w->AfterChange();
  }
}

// The world frees the body itself, so only the handles are dropped. From then on the getters
// answer from the stored settings and the transform.
void Rigidbody2D::OnWorldGone() {
  body_ = nullptr;
  world_ = nullptr;
  index_ = -1;
  hasMove_ = false;
}

void Rigidbody2D::SetBodyType(RigidbodyType2D type) {
  if (type == type_) return;
  type_ = type;
  if (!body_) return;
  body_->SetType(ToBox2D(type));  // restarts its contacts
  // SetType recalculates the mass from the shapes, which would lose one set by hand.
  ApplyMass();
  world_->AfterChange();
}

float Rigidbody2D::mass() const {
  // Asks the body so that an automatic mass is included. Box2D reports 0 for static and kinematic
  // bodies, so those return the stored setting.
  if (body_ && type_ == RigidbodyType2D::Dynamic) return body_->GetMass();
  return mass_;
}

void Rigidbody2D::SetMass(float mass) {
  if (!std::isfinite(mass) || mass < kMinMass) {
    Debug::LogWarningFormat("Rigidbody2D mass {} raised to {}", mass, kMinMass);
    mass = kMinMass;
  }
  mass_ = mass;
  // Has to be off before ApplyMass, which otherwise stops at the mass from the shapes.
  useAutoMass_ = false;
  ApplyMass();
}

void Rigidbody2D::SetUseAutoMass(bool on) {
  if (on == useAutoMass_) return;
  useAutoMass_ = on;
  ApplyMass();
}

void Rigidbody2D::SetDrag(float drag) {
  drag_ = NonNegative(drag, "SetDrag");
  if (body_) body_->SetLinearDamping(drag_);
}

void Rigidbody2D::SetAngularDrag(float drag) {
  angularDrag_ = NonNegative(drag, "SetAngularDrag");
  if (body_) body_->SetAngularDamping(angularDrag_);
}

void Rigidbody2D::SetGravityScale(float scale) {
  if (!std::isfinite(scale)) {
    Debug::LogWarning("Rigidbody2D::SetGravityScale ignored a non-finite value");
    return;
  }
  gravityScale_ = scale;
  if (body_) body_->SetGravityScale(scale);
}

Vector2 Rigidbody2D::velocity() const {
  // Forces and contacts change the body's velocity, so the stored one is the answer only while
  // there is no body.
  if (!body_) return velocity_;
  const b2Vec2& v = body_->GetLinearVelocity();
  return {v.x, v.y};
}

void Rigidbody2D::SetVelocity(Vector2 v) {
  if (!CheckFinite(v, "SetVelocity")) return;
  velocity_ = v;
  if (body_) body_->SetLinearVelocity(ToB2(v));
}

float Rigidbody2D::angularVelocity() const {
  return body_ ? body_->GetAngularVelocity() * Mathf::Rad2Deg : angularVelocity_;
}

void Rigidbody2D::SetAngularVelocity(float degreesPerSecond) {
  if (!std::isfinite(degreesPerSecond)) {
    Debug::LogWarning("Rigidbody2D::SetAngularVelocity ignored a non-finite value");
    return;
  }
  angularVelocity_ = degreesPerSecond;
  if (body_) body_->SetAngularVelocity(degreesPerSecond * Mathf::Deg2Rad);
}

Vector2 Rigidbody2D::position() const {
  if (body_) {
    const b2Vec2& p = body_->GetPosition();
    return {p.x, p.y};
  }
  return transform()->position().xy();
}

void Rigidbody2D::SetPosition(Vector2 p) {
  if (!CheckFinite(p, "SetPosition")) return;
  Transform* t = transform();
  t->SetPosition({p.x, p.y, t->position().z});
  if (!body_) return;
  body_->SetTransform(ToB2(p), body_->GetAngle());
  if (type_ != RigidbodyType2D::Static) body_->SetAwake(true);
  // The transform and the body now hold the same position; recording it keeps WriteTransforms from
  // writing it once more.
  lastX_ = p.x;
  lastY_ = p.y;
  RefreshStamp();
}

float Rigidbody2D::rotation() const {
  if (body_) return body_->GetAngle() * Mathf::Rad2Deg;
  return detail::ReadPose(transform()).angle * Mathf::Rad2Deg;
}

void Rigidbody2D::SetRotation(float degrees) {
  if (!std::isfinite(degrees)) {
    Debug::LogWarning("Rigidbody2D::SetRotation ignored a non-finite value");
    return;
  }
  float rad = degrees * Mathf::Deg2Rad;
  transform()->SetRotation(detail::RotationZ(rad));
  if (!body_) return;
  body_->SetTransform(body_->GetPosition(), rad);
  if (type_ != RigidbodyType2D::Static) body_->SetAwake(true);
  lastAngle_ = rad;
  RefreshStamp();
}

void Rigidbody2D::SetSimulated(bool on) {
  if (on == simulated_) return;
  simulated_ = on;
  UpdateEnabled();
}

void Rigidbody2D::SetFreezeRotation(bool on) {
  if (on == freezeRotation_) return;
  freezeRotation_ = on;
  if (!body_) return;
  body_->SetFixedRotation(on);
  // Box2D recalculates the mass data when fixed rotation changes, so a mass set by hand must be
  // applied again.
  ApplyMass();
}

void Rigidbody2D::AddForce(Vector2 force, ForceMode2D mode) {
  // Forces on a body outside the simulation are dropped, not saved for its return.
  if (!CheckFinite(force, "AddForce") || !inSimulation()) return;
  // An impulse changes the velocity at once, while a force acts over the next step. With mass 2
  // and dt 0.02, an impulse of 6 adds 3 units per second and a force of 6 adds 0.06, before drag.
  if (mode == ForceMode2D::Impulse)
    body_->ApplyLinearImpulseToCenter(ToB2(force), true);
  else
    body_->ApplyForceToCenter(ToB2(force), true);
}

void Rigidbody2D::AddTorque(float torque, ForceMode2D mode) {
  if (!std::isfinite(torque)) {
    Debug::LogWarning("Rigidbody2D::AddTorque ignored a non-finite value");
    return;
  }
  if (!inSimulation()) return;
  if (mode == ForceMode2D::Impulse)
    body_->ApplyAngularImpulse(torque, true);
  else
    body_->ApplyTorque(torque, true);
}

void Rigidbody2D::MovePosition(Vector2 p) {
  if (!CheckFinite(p, "MovePosition") || !body_) return;
  // The body moves during the next step; further calls until then just replace the target.
  moveTarget_ = p;
  // Queued once per step: listed twice, StartMoves would save the velocity of the move itself as
  // the one to restore.
  if (!hasMove_) {
    hasMove_ = true;
    world_->AddMove(this);
  }
}

bool Rigidbody2D::IsAwake() const { return body_ && body_->IsAwake(); }

void Rigidbody2D::WakeUp() {
  if (body_) body_->SetAwake(true);
}

void Rigidbody2D::Sleep() {
  // Box2D zeroes the velocities and forces of a body put to sleep, so a moving body stops and does
  // not resume when woken.
  if (body_) body_->SetAwake(false);
}

}  // namespace engine
