/*
 * Keeps a collider's Box2D fixtures in step with its component state. Enabling attaches it to a
 * body on its object or to a static body of its own, then asks the subclass for shapes, scales and
 * checks them, and creates one fixture per accepted shape. Geometry and trigger changes tear the
 * fixtures down and build them again, while density, friction and bounciness are written into the
 * existing ones. Fixtures carry a pointer back to their collider, which is how contacts are
 * matched to colliders. Callbacks are let out last, since they may destroy the collider.
 */
#include "engine/physics/Collider2D.h"

#include <algorithm>
#include <cmath>

#include <box2d/b2_body.h>
#include <box2d/b2_chain_shape.h>
#include <box2d/b2_circle_shape.h>
#include <box2d/b2_contact.h>
#include <box2d/b2_edge_shape.h>
#include <box2d/b2_fixture.h>
#include <box2d/b2_polygon_shape.h>
#include <box2d/b2_world.h>

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/physics/PhysicsLayers.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/physics/TransformSync.h"

namespace engine {

namespace {
Collider2D* ColliderOf(b2Fixture* f) { return reinterpret_cast<Collider2D*>(f->GetUserData().pointer); }

b2Vec2 Scaled(Vector2 p, Vector2 s) { return {p.x * s.x, p.y * s.y}; }

bool Finite(b2Vec2 v) { return std::isfinite(v.x) && std::isfinite(v.y); }

// Twice the signed area: positive for a counter-clockwise outline.
float SignedArea2(const std::vector<b2Vec2>& pts) {
  // Sums the cross products of neighbouring corners: the unit square (0,0), (1,0), (1,1), (0,1)
  // gives 0 + 1 + 1 + 0 = 2, and the reverse order gives -2.
  float a = 0;
  for (size_t i = 0, n = pts.size(); i < n; ++i) {
    const b2Vec2& p = pts[i];
    const b2Vec2& q = pts[(i + 1) % n];
    a += p.x * q.y - q.x * p.y;
  }
  return a;
}

// Drops points closer than Box2D's slop to their predecessor (Box2D rejects such outlines).
std::vector<b2Vec2> Weld(std::vector<b2Vec2> pts, bool closed) {
  std::vector<b2Vec2> out;
  out.reserve(pts.size());
  constexpr float slop2 = b2_linearSlop * b2_linearSlop;
  for (const b2Vec2& p : pts) {
    // Measured from the last kept point, so a long run of tiny steps still leaves points more than
    // the slop apart. A NaN distance fails this test, which keeps the point for the caller's
    // finiteness check to reject.
    if (!out.empty() && b2DistanceSquared(out.back(), p) <= slop2) continue;
    out.push_back(p);
  }
  // The outline closes itself, so a square that repeats its first corner at the end comes out with
  // four points.
  if (closed)
    while (out.size() > 1 && b2DistanceSquared(out.back(), out.front()) <= slop2) out.pop_back();
  return out;
}
}  // namespace

Collider2D::Collider2D() = default;

Collider2D::~Collider2D() {
  // Normally gone in OnDisable; this covers a collider deleted without its callbacks.
  if (attached()) Detach(false);
}

void Collider2D::OnEnable() {
  live_ = true;
  Attach();
}

void Collider2D::OnDisable() {
  live_ = false;
  Detach(true);
}

void Collider2D::Attach() {
  if (attached()) return;
  GameObject* go = gameObject();
  if (!go) return;
  PhysicsWorld& w = PhysicsWorld::Get();
  world_ = &w;
  Rigidbody2D* host = nullptr;
  // Rigidbodies whose body_ is null are passed over; if none has a body, the collider becomes a
  // static one.
  for (Rigidbody2D* rb : go->GetComponents<Rigidbody2D>())
    if (rb->body_) {
      host = rb;
      break;
    }
  if (host) {
    body_ = host->body_;
    attachedRb_ = host;
  } else {
    detail::Pose2D pose = detail::ReadPose(transform());
    if (!detail::Finite(pose.position) || !std::isfinite(pose.angle)) {
      Debug::LogErrorFormat("collider on {} has a non-finite position; placed at the origin", go->name());
      pose = {};
    }
    b2BodyDef bd;
    bd.type = b2_staticBody;
    bd.position.Set(pose.position.x, pose.position.y);
    bd.angle = pose.angle;
    ownBody_ = w.world_->CreateBody(&bd);
    body_ = ownBody_;
    attachedRb_.Reset();
    w.AddStatic(this);
    RefreshStamp();
  }
  BuildFixtures();
  // Comes after BuildFixtures because Box2D recomputes a body's mass data when a fixture with
  // density is added.
  if (host) host->ApplyMass();
}

void Collider2D::Detach(bool deliver) {
  if (!attached()) return;
  PhysicsWorld* w = world_;
  if (ownBody_) {
    // Destroying the body ends its contacts (Box2D reports them) and frees its fixtures.
    w->RemoveStatic(this);
    w->world_->DestroyBody(ownBody_);
    ownBody_ = nullptr;
  } else {
    for (b2Fixture* f : fixtures_) body_->DestroyFixture(f);
    if (Rigidbody2D* rb = attachedRb_.Get()) rb->ApplyMass();
  }
  fixtures_.clear();
  body_ = nullptr;
  // Destroying the fixtures ends their contacts, and the exit reports copy attachedRb_ at that
  // moment, so it must not be cleared earlier.
  attachedRb_.Reset();
  multiContact_ = false;  // only after the fixtures went: the pair counts still needed it
  if (deliver) w->AfterChange();
}

// On a detached collider this does nothing: setters have already stored the new value, and the
// next Attach builds from it. Exit reports from the old fixtures wait in the queue until the new
// ones are in place.
void Collider2D::Rebuild() {
  if (!attached()) return;
  PhysicsWorld* w = world_;
  Detach(false);
  Attach();
  w->AfterChange();  // last: a callback may destroy this collider
}

void Collider2D::BuildFixtures() {
  std::vector<Shape> shapes;
  GetShapes(shapes);
  Transform* t = transform();
  Vector3 ls = t->lossyScale();
  Vector2 sc{ls.x, ls.y};
  // Box2D bodies have no scale, so it is baked into the fixture geometry, and this records which
  // scale was used.
  builtScale_ = sc;
  GameObject* go = gameObject();
  int layer = go->layer();
  filterLayer_ = PhysicsLayers::Clamp(layer);
  if (filterLayer_ != layer)
    Debug::LogWarningFormat("object {} is on layer {}, outside 0..31; its collider acts as the default layer",
                            go->name(), layer);

  b2FixtureDef fd;
  fd.density = density_;
  fd.friction = friction_;
  fd.restitution = bounciness_;
  fd.isSensor = isTrigger_;
  // Stored as a Collider2D pointer, the same type ColliderOf casts back to; the two must stay
  // matched.
  fd.userData.pointer = reinterpret_cast<uintptr_t>(this);
  bool loop = false;
  bool rejected = false;
  auto add = [&](const b2Shape& s) {
    // CreateFixture clones the shape, so the callers may pass shapes that live on the stack.
    fd.shape = &s;
    fixtures_.push_back(body_->CreateFixture(&fd));
  };
  for (const Shape& s : shapes) {
    switch (s.kind) {
      case Shape::Kind::Circle: {
        b2CircleShape c;
        c.m_p = Scaled(s.points.empty() ? Vector2{} : s.points[0], sc);
        // A circle cannot become an ellipse: radius 0.5 under scale (2, -3) gives 0.5 * 3 = 1.5,
        // while the centre is scaled per axis.
        c.m_radius = s.radius * std::max(std::fabs(sc.x), std::fabs(sc.y));
        // Written as a negated comparison so that a NaN radius is rejected too. The break leaves
        // the switch, not the loop, so the remaining shapes are still built.
        if (!(c.m_radius > 0) || !std::isfinite(c.m_radius) || !Finite(c.m_p)) {
          rejected = true;
          break;
        }
        add(c);
        break;
      }
      case Shape::Kind::Polygon: {
        std::vector<b2Vec2> pts;
        for (Vector2 p : s.points) pts.push_back(Scaled(p, sc));
        pts = Weld(std::move(pts), true);
        // Welding runs first because it can reduce the corner count. With a slop of 0.005, a 1 by
        // 0.004 box loses both short sides, keeps two points and is rejected here; the area test
        // catches slivers whose corners are farther apart.
        bool ok = pts.size() >= 3 && pts.size() <= b2_maxPolygonVertices &&
                  std::all_of(pts.begin(), pts.end(), [](b2Vec2 p) { return Finite(p); }) &&
                  std::fabs(SignedArea2(pts)) > 4 * b2_linearSlop * b2_linearSlop;
        if (!ok) {
          rejected = true;
          break;
        }
        b2PolygonShape poly;
        poly.Set(pts.data(), static_cast<int32>(pts.size()));
        add(poly);
        break;
      }
      case Shape::Kind::Segment: {
        // A segment with too few points is skipped without the warning that rejected shapes cause.
        if (s.points.size() < 2) break;
        b2Vec2 a = Scaled(s.points[0], sc), b = Scaled(s.points[1], sc);
        if (!Finite(a) || !Finite(b) || b2DistanceSquared(a, b) <= b2_linearSlop * b2_linearSlop) {
          rejected = true;
          break;
        }
        b2EdgeShape e;
        e.SetTwoSided(a, b);
        add(e);
        break;
      }
      case Shape::Kind::Loop: {
        std::vector<b2Vec2> pts;
        for (Vector2 p : s.points) pts.push_back(Scaled(p, sc));
        pts = Weld(std::move(pts), true);
        bool ok = pts.size() >= 3 && std::all_of(pts.begin(), pts.end(), [](b2Vec2 p) { return Finite(p); });
        float area = ok ? SignedArea2(pts) : 0.0f;
        if (!ok || area == 0.0f) {
          rejected = true;
          break;
        }
        // A chain edge pushes only towards its right-hand side (looking from one vertex to the
        // next): a clockwise outline therefore faces inwards and holds what is inside.
        bool clockwise = area < 0;
        // The area was taken after scaling, so a mirroring scale, which flips the winding, is
        // already accounted for. A counter-clockwise unit square has area 2, so it is reversed
        // when holdInside is true and kept when it is false.
        if (clockwise != s.holdInside) std::reverse(pts.begin(), pts.end());
        b2ChainShape chain;
        chain.CreateLoop(pts.data(), static_cast<int32>(pts.size()));
        add(chain);
        loop = true;
        break;
      }
    }
  }
  if (rejected)
    Debug::LogWarningFormat("a collider on {} has a degenerate or non-finite shape; that part is left out",
                            go->name());
  // A loop counts even as a single fixture, because its edges are child shapes with contacts of
  // their own.
  multiContact_ = loop || fixtures_.size() > 1;
}

// For colliders with a static body of their own; ownBody_ must not be null.
void Collider2D::SyncStaticFromTransform() {
  detail::Pose2D pose = detail::ReadPose(transform());
  if (!detail::Finite(pose.position) || !std::isfinite(pose.angle)) {
    Debug::LogErrorFormat("collider on {} moved to a non-finite position; left where it was", gameObject()->name());
  } else {
    ownBody_->SetTransform({pose.position.x, pose.position.y}, pose.angle);
  }
  // Taken for a refused pose as well: the stamp records the transform as last seen, not where the
  // body stands.
  RefreshStamp();
}

void Collider2D::RefreshStamp() { stamp_ = detail::TransformStamp(transform(), depth_); }

// Forgets the Box2D pointers without destroying anything through them. With body_ null, a later
// Detach, including the destructor's, does nothing.
void Collider2D::OnWorldGone() {
  fixtures_.clear();
  body_ = nullptr;
  ownBody_ = nullptr;
  world_ = nullptr;
  staticIndex_ = -1;
  attachedRb_.Reset();
  multiContact_ = false;
}

void Collider2D::ShapeChanged() { Rebuild(); }

Rigidbody2D* Collider2D::attachedRigidbody() const { return attachedRb_.Get(); }

// Rebuilding makes a touching pair end under its old kind and begin under the new one: between two
// solid colliders, turning one into a trigger gives a collision exit, then a trigger enter.
void Collider2D::SetIsTrigger(bool on) {
  if (on == isTrigger_) return;
  isTrigger_ = on;
  Rebuild();
}

void Collider2D::SetDensity(float d) {
  if (!std::isfinite(d) || d < 0) {
    Debug::LogWarningFormat("collider density {} is not a valid value; using 0", d);
    d = 0;
  }
  density_ = d;
  // Changing a fixture's density does not update its body's mass in Box2D, hence the ApplyMass
  // call that follows.
  for (b2Fixture* f : fixtures_) f->SetDensity(d);
  if (Rigidbody2D* rb = attachedRb_.Get()) rb->ApplyMass();
}

void Collider2D::SetFriction(float f) {
  if (!std::isfinite(f) || f < 0) {
    Debug::LogWarningFormat("collider friction {} is not a valid value; using 0", f);
    f = 0;
  }
  // No rebuild is needed, so contacts go on without exit and enter callbacks. Values above 1 are
  // accepted.
  friction_ = f;
  for (b2Fixture* fx : fixtures_) fx->SetFriction(f);
  // Contacts mix the two frictions when they begin; refresh the ones already touching.
  if (body_)
    for (b2ContactEdge* e = body_->GetContactList(); e; e = e->next)
      if (ColliderOf(e->contact->GetFixtureA()) == this || ColliderOf(e->contact->GetFixtureB()) == this)
        e->contact->ResetFriction();
}

void Collider2D::SetBounciness(float b) {
  if (!std::isfinite(b) || b < 0) {
    Debug::LogWarningFormat("collider bounciness {} is not a valid value; using 0", b);
    b = 0;
  }
  bounciness_ = b;
  // Existing contacts hold an already mixed restitution, so those involving this collider are
  // reset below; the body's list can also contain contacts of its other colliders.
  for (b2Fixture* fx : fixtures_) fx->SetRestitution(b);
  if (body_)
    for (b2ContactEdge* e = body_->GetContactList(); e; e = e->next)
      if (ColliderOf(e->contact->GetFixtureA()) == this || ColliderOf(e->contact->GetFixtureB()) == this)
        e->contact->ResetRestitution();
}

void Collider2D::SetOffset(Vector2 o) {
  if (o == offset_) return;
  offset_ = o;
  ShapeChanged();
}

bool Collider2D::IsTouching(const Collider2D* other) const {
  if (!body_ || !other || other == this) return false;
  // The list also holds pairs whose bounding boxes merely overlap, hence the IsTouching test.
  // Box2D may put either collider first, so both orders are compared.
  for (b2ContactEdge* e = body_->GetContactList(); e; e = e->next) {
    if (!e->contact->IsTouching()) continue;
    Collider2D* a = ColliderOf(e->contact->GetFixtureA());
    Collider2D* b = ColliderOf(e->contact->GetFixtureB());
    if ((a == this && b == other) || (a == other && b == this)) return true;
  }
  return false;
}

}  // namespace engine
