/*
 * Runs a Box2D world in step with the engine's transforms. Simulate first carries transform and
 * layer changes into the bodies and delivers waiting reports, then turns requested moves into
 * velocities, steps Box2D, writes the new poses back and delivers the contacts of the step. Stored
 * transform stamps tell changes made by game code from the world's own writes. Bodies, static
 * colliders and pending moves sit in lists of references that can resolve to null, so the walks
 * check for that.
 */
#include "engine/physics/PhysicsWorld.h"

#include <algorithm>
#include <numeric>

#include <box2d/b2_body.h>
#include <box2d/b2_contact.h>
#include <box2d/b2_contact_manager.h>
#include <box2d/b2_fixture.h>
#include <box2d/b2_world.h>

#include "engine/core/App.h"
#include "engine/core/GameObject.h"
#include "engine/core/Matrix4x4.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/ContactDispatcher.h"
#include "engine/physics/LayerContactFilter.h"
#include "engine/physics/PhysicsLayers.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/physics/TransformSync.h"

namespace engine {

namespace {
Collider2D* ColliderOf(b2Fixture* f) { return reinterpret_cast<Collider2D*>(f->GetUserData().pointer); }

// World matrices of the parent that the last written bodies shared (grains share one parent).
struct ParentCache {
  const Transform* parent = nullptr;
  uint64_t stamp = 0;
  Matrix4x4 toWorld;
  Matrix4x4 toLocal;
  Quaternion inverseRotation;

  // Inverting the matrix is the costly part, so successive bodies under one unchanged parent share
  // the result. The stamp is compared along with the pointer, because the same parent may have
  // moved since.
  void For(const Transform* p) {
    int depth = 0;
    uint64_t s = detail::TransformStamp(p, depth);
    if (p == parent && s == stamp) return;
    parent = p;
    stamp = s;
    toWorld = p->localToWorldMatrix();
    toLocal = toWorld.Inverse();
    inverseRotation = p->rotation().Inverse();
  }
};
}  // namespace

PhysicsWorld::PhysicsWorld()
    : dispatcher_(std::make_unique<ContactDispatcher>()),
      filter_(std::make_unique<LayerContactFilter>()),
      world_(std::make_unique<b2World>(b2Vec2(0, 0))) {
  // Box2D keeps raw pointers to both helpers, so they must outlive the world; world_ is declared
  // after them and is therefore destroyed first.
  world_->SetContactListener(dispatcher_.get());
  world_->SetContactFilter(filter_.get());
  matrixVersion_ = PhysicsLayers::matrixVersion();
  app_ = App::Current();
  // At shutdown objects go in no useful order: their last contact reports are dropped.
  if (app_) quitToken_ = app_->onQuit().Add([this] { dispatcher_->SetSilenced(true); });
}

PhysicsWorld::~PhysicsWorld() {
  dispatcher_->SetSilenced(true);
  // The quit handler captures this, so it must not stay registered once the world is gone.
  if (app_) app_->onQuit().Remove(quitToken_);
  // Components that outlive the world forget their Box2D handles.
  for (b2Body* b = world_->GetBodyList(); b; b = b->GetNext()) {
    for (b2Fixture* f = b->GetFixtureList(); f; f = f->GetNext())
      if (Collider2D* c = ColliderOf(f)) c->OnWorldGone();
    if (auto* rb = reinterpret_cast<Rigidbody2D*>(b->GetUserData().pointer)) rb->OnWorldGone();
  }
  world_.reset();
}

PhysicsWorld& PhysicsWorld::Get() { return App::Require().GetOrAddSystem<PhysicsWorld>(); }

PhysicsWorld* PhysicsWorld::Find() {
  App* app = App::Current();
  return app ? app->GetSystem<PhysicsWorld>() : nullptr;
}

void PhysicsWorld::OnFixedStep(float dt) {
  if (autoSimulation_) Simulate(dt);
}

void PhysicsWorld::SetGravity(Vector2 g) {
  if (!detail::Finite(g)) return;
  gravity_ = g;
  world_->SetGravity({g.x, g.y});
}

int PhysicsWorld::touchingContactCount() const {
  int n = 0;
  // Box2D holds a contact as soon as two bounding boxes overlap, so pairs whose shapes do not
  // touch are left out.
  for (const b2Contact* c = world_->GetContactList(); c; c = c->GetNext()) n += c->IsTouching() ? 1 : 0;
  return n;
}

void PhysicsWorld::Simulate(float dt) {
  // Written as a negation so that a NaN dt is refused as well.
  if (!(dt > 0) || stepping_) return;
  if (matrixVersion_ != PhysicsLayers::matrixVersion()) {
    matrixVersion_ = PhysicsLayers::matrixVersion();
    RefilterAll();
  }
  // Game code ran since the last step: bring the bodies to where it put the transforms. Reports
  // that this causes (shapes rebuilt after a scale change) wait until the lists are walked.
  syncing_ = true;
  SyncBodiesFromTransforms();
  SyncStaticColliders();
  syncing_ = false;
  // Checked after both syncs, because a layer change found by either one sets the flag, as
  // RefilterAll does above.
  if (filtersChanged_) FindNewPairs();
  dispatcher_->Flush();
  // Handlers run by the flush above may still request moves, so the list is read after it.
  StartMoves(dt);

  stepping_ = true;
  world_->Step(dt, velocityIterations_, positionIterations_);
  stepping_ = false;
  ++stepCount_;

  // The snap of kinematic bodies to their targets has to happen before the poses are written back.
  // Handlers come last and so see the transforms of this step.
  FinishMoves();
  WriteTransforms();
  dispatcher_->Flush();
}

void PhysicsWorld::AfterChange() {
  // Reports that arise while stepping or syncing stay queued for the flushes in Simulate.
  if (!stepping_ && !syncing_) dispatcher_->Flush();
}

void PhysicsWorld::SetFilterLayer(b2Body* body, int layer) {
  for (b2Fixture* f = body->GetFixtureList(); f; f = f->GetNext()) {
    // The contact filter reads filterLayer_, so it is set before Refilter flags the contacts for a
    // new check.
    if (Collider2D* c = ColliderOf(f)) c->filterLayer_ = PhysicsLayers::Clamp(layer);
    f->Refilter();
  }
  // A sleeping body's contacts are not re-checked; wake it so the new filter applies this step.
  if (body->GetType() != b2_staticBody) body->SetAwake(true);
}

void PhysicsWorld::RefilterAll() {
  for (b2Body* b = world_->GetBodyList(); b; b = b->GetNext()) {
    for (b2Fixture* f = b->GetFixtureList(); f; f = f->GetNext()) f->Refilter();
    if (b->GetType() != b2_staticBody) b->SetAwake(true);
  }
  filtersChanged_ = true;
}

void PhysicsWorld::FindNewPairs() {
  // Re-filtered shapes are paired again only when Box2D next looks for new pairs, which is at the
  // end of a step; looking now lets a pair that was switched back on begin in this step.
  const_cast<b2ContactManager&>(world_->GetContactManager()).FindNewContacts();
  filtersChanged_ = false;
}

void PhysicsWorld::SyncBodiesFromTransforms() {
  bool nested = false;
  for (size_t i = 0; i < bodies_.size(); ++i) {
    Rigidbody2D* rb = bodies_[i].Get();
    if (!rb) continue;
    b2Body* body = rb->body_;
    // Disabled bodies are left alone here; UpdateEnabled brings them up to date when they return.
    if (body->IsEnabled()) {
      int depth = 0;
      if (detail::TransformStamp(rb->transform(), depth) != rb->stamp_) {
        // SyncFromTransform overwrites depth_, so the old value is kept to notice a new place in
        // the hierarchy, which makes order_ stale.
        int before = rb->depth_;
        rb->SyncFromTransform();
        if (rb->depth_ != before) orderDirty_ = true;
      }
      int layer = rb->gameObject()->layer();
      if (layer != rb->layer_) {
        rb->layer_ = layer;
        SetFilterLayer(body, layer);
        filtersChanged_ = true;
      }
    }
    nested |= rb->depth_ > 0;
  }
  if (nested != nested_) orderDirty_ = true;
  nested_ = nested;
}

void PhysicsWorld::SyncStaticColliders() {
  std::vector<Collider2D*> rebuild;
  for (auto& ref : statics_) {
    Collider2D* c = ref.Get();
    if (!c || !c->ownBody_) continue;
    int depth = 0;
    if (detail::TransformStamp(c->transform(), depth) != c->stamp_) {
      c->SyncStaticFromTransform();
      // Only a changed x or y scale calls for new shapes; a z scale has no effect in 2D.
      Vector3 ls = c->transform()->lossyScale();
      if (ls.x != c->builtScale_.x || ls.y != c->builtScale_.y) rebuild.push_back(c);
    }
    int layer = c->gameObject()->layer();
    // filterLayer_ holds the clamped index, so comparing the raw layer would report a change on
    // every step for an out-of-range one.
    if (PhysicsLayers::Clamp(layer) != c->filterLayer_) {
      SetFilterLayer(c->ownBody_, layer);
      filtersChanged_ = true;
    }
  }
  // Rebuilding re-registers the collider, so it waits until the list is no longer walked.
  for (Collider2D* c : rebuild) {
    c->Detach(false);
    c->Attach();
  }
}

void PhysicsWorld::StartMoves(float dt) {
  for (auto& ref : moves_) {
    Rigidbody2D* rb = ref.Get();
    // A body outside the simulation is not moved, and FinishMoves drops its request.
    if (!rb || !rb->hasMove_ || !rb->inSimulation()) continue;
    b2Body* body = rb->body_;
    b2Vec2 delta = b2Vec2(rb->moveTarget_.x, rb->moveTarget_.y) - body->GetPosition();
    // The velocity that covers the distance in one step: 0.1 units at dt 0.02 gives 5 units per
    // second. With a drag of 5 a dynamic body asks for 5.5, which damping by 1 / 1.1 brings back
    // to 5.
    b2Vec2 v = (1.0f / dt) * delta;
    // A dynamic body loses 1 / (1 + dt × drag) of its velocity in the step; ask for that much more.
    if (rb->type_ == RigidbodyType2D::Dynamic) v *= 1.0f + dt * rb->drag_;
    const b2Vec2& saved = body->GetLinearVelocity();
    rb->moveSavedVelocity_ = {saved.x, saved.y};
    rb->moveActive_ = true;
    body->SetLinearVelocity(v);
    body->SetAwake(true);
  }
}

void PhysicsWorld::FinishMoves() {
  for (auto& ref : moves_) {
    Rigidbody2D* rb = ref.Get();
    if (!rb) continue;
    if (rb->moveActive_ && rb->body_) {
      b2Body* body = rb->body_;
      // A kinematic body lands exactly on its target, free of rounding error; a dynamic one stays
      // where contacts let it get.
      if (rb->type_ == RigidbodyType2D::Kinematic)
        body->SetTransform({rb->moveTarget_.x, rb->moveTarget_.y}, body->GetAngle());
      // Without this the body would coast on with the velocity borrowed for the move.
      body->SetLinearVelocity({rb->moveSavedVelocity_.x, rb->moveSavedVelocity_.y});
    }
    // Cleared for skipped requests too, or MovePosition would never queue the body again.
    rb->moveActive_ = false;
    rb->hasMove_ = false;
  }
  moves_.clear();
}

void PhysicsWorld::SortByDepth() {
  // Indices are sorted instead of bodies_ itself, because each body remembers its slot in index_.
  // Null references count as depth 0.
  order_.resize(bodies_.size());
  std::iota(order_.begin(), order_.end(), 0u);
  std::stable_sort(order_.begin(), order_.end(), [this](uint32_t a, uint32_t b) {
    Rigidbody2D* ra = bodies_[a].Get();
    Rigidbody2D* rb = bodies_[b].Get();
    return (ra ? ra->depth_ : 0) < (rb ? rb->depth_ : 0);
  });
  orderDirty_ = false;
}

void PhysicsWorld::WriteTransforms() {
  ParentCache cache;
  auto write = [&cache](Rigidbody2D* rb) {
    b2Body* body = rb->body_;
    if (!body->IsEnabled() || rb->type_ == RigidbodyType2D::Static) return;
    const b2Vec2& p = body->GetPosition();
    float a = body->GetAngle();
    // The last values are the pose that body and transform agreed on, so an exact comparison
    // leaves the transforms of resting bodies unwritten.
    bool moved = p.x != rb->lastX_ || p.y != rb->lastY_;
    bool turned = a != rb->lastAngle_;
    if (!moved && !turned) {
      // Unmoved, but a parent written just before may have changed its stamp.
      if (rb->depth_ > 0) rb->RefreshStamp();
      return;
    }
    Transform* t = rb->transform();
    Transform* parent = t->parent();
    if (!parent) {
      if (moved) {
        Vector3 lp = t->localPosition();
        t->SetLocalPosition({p.x, p.y, lp.z});
      }
      if (turned) t->SetLocalRotation(detail::RotationZ(a));
    } else {
      cache.For(parent);
      if (moved) {
        Vector3 lp = t->localPosition();
        // The body has no z, so the current world z is worked out first and mapped back together
        // with the new x and y.
        float worldZ = cache.toWorld.MultiplyPoint(lp).z;
        t->SetLocalPosition(cache.toLocal.MultiplyPoint({p.x, p.y, worldZ}));
      }
      // Takes the parent's rotation out: under a parent turned by 30 degrees, a body at 50 gets a
      // local 20.
      if (turned) t->SetLocalRotation(cache.inverseRotation * detail::RotationZ(a));
    }
    rb->lastX_ = p.x;
    rb->lastY_ = p.y;
    rb->lastAngle_ = a;
    // Taken after the write, so that the next sync does not mistake it for a move by game code.
    rb->RefreshStamp();
  };
  if (nested_) {
    // Parents first: writing a parent moves its children's transforms.
    if (orderDirty_ || order_.size() != bodies_.size()) SortByDepth();
    for (uint32_t i : order_)
      if (Rigidbody2D* rb = bodies_[i].Get()) write(rb);
  } else {
    for (auto& ref : bodies_)
      if (Rigidbody2D* rb = ref.Get()) write(rb);
  }
}

void PhysicsWorld::AddBody(Rigidbody2D* rb) {
  rb->index_ = static_cast<int>(bodies_.size());
  bodies_.emplace_back(rb);
  orderDirty_ = true;
}

void PhysicsWorld::RemoveBody(Rigidbody2D* rb) {
  auto i = static_cast<size_t>(rb->index_);
  if (rb->index_ < 0 || i >= bodies_.size() || bodies_[i].Get() != rb) return;
  // The last entry fills the gap, so nothing shifts: removing slot 1 of 4 moves slot 3 there and
  // updates its index. If rb is itself the last entry, this sets its own index again, which is why
  // the reset to -1 comes afterwards.
  bodies_[i] = bodies_.back();
  if (Rigidbody2D* moved = bodies_[i].Get()) moved->index_ = static_cast<int>(i);
  bodies_.pop_back();
  rb->index_ = -1;
  orderDirty_ = true;
}

void PhysicsWorld::AddStatic(Collider2D* c) {
  c->staticIndex_ = static_cast<int>(statics_.size());
  statics_.emplace_back(c);
}

void PhysicsWorld::RemoveStatic(Collider2D* c) {
  auto i = static_cast<size_t>(c->staticIndex_);
  if (c->staticIndex_ < 0 || i >= statics_.size() || statics_[i].Get() != c) return;
  // Swap removal as in RemoveBody, but static colliders have no order to keep, so no re-sort is
  // needed.
  statics_[i] = statics_.back();
  if (Collider2D* moved = statics_[i].Get()) moved->staticIndex_ = static_cast<int>(i);
  statics_.pop_back();
  c->staticIndex_ = -1;
}

void PhysicsWorld::AddMove(Rigidbody2D* rb) { moves_.emplace_back(rb); }

}  // namespace engine
