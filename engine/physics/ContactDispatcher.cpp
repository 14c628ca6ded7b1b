/*
 * Collects contact begins and ends as reports and later hands them to the handlers on both
 * objects. Queue reduces several contacts of one collider pair to a single enter and exit, and
 * copies layers and velocities at that moment, because they may differ by delivery. Flush works
 * through the queue in order, side A before side B, and Deliver flips the data to suit the
 * receiving side. Handlers may destroy objects or cause new reports, so targets are held as
 * handles and checked again before use.
 */
#include "engine/physics/ContactDispatcher.h"

#include <algorithm>
#include <exception>
#include <string>

#include <box2d/b2_body.h>
#include <box2d/b2_collision.h>
#include <box2d/b2_contact.h>
#include <box2d/b2_fixture.h>

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Collision2D.h"
#include "engine/physics/ICollisionHandler2D.h"
#include "engine/physics/PhysicsLayers.h"
#include "engine/physics/Rigidbody2D.h"

namespace engine {

namespace {
Collider2D* ColliderOf(b2Fixture* f) { return reinterpret_cast<Collider2D*>(f->GetUserData().pointer); }

// The smaller ID goes into the high half, so both orders share one key: IDs 7 and 3 give (3 << 32)
// | 7 either way.
uint64_t PairKey(const Collider2D* a, const Collider2D* b) {
  auto ia = static_cast<uint32_t>(a->GetInstanceID());
  auto ib = static_cast<uint32_t>(b->GetInstanceID());
  if (ia > ib) std::swap(ia, ib);
  return (static_cast<uint64_t>(ia) << 32) | ib;
}

Vector2 ToVector(b2Vec2 v) { return {v.x, v.y}; }

std::string NameOf(const Ref<GameObject>& g) { return g ? g->name() : std::string("a destroyed object"); }
}  // namespace

void ContactDispatcher::BeginContact(b2Contact* contact) { Queue(contact, true); }

void ContactDispatcher::EndContact(b2Contact* contact) { Queue(contact, false); }

void ContactDispatcher::Queue(b2Contact* contact, bool enter) {
  b2Fixture* fa = contact->GetFixtureA();
  b2Fixture* fb = contact->GetFixtureB();
  Collider2D* a = ColliderOf(fa);
  Collider2D* b = ColliderOf(fb);
  if (!a || !b) return;
  if (a->multiContact_ || b->multiContact_) {
    uint64_t key = PairKey(a, b);
    if (enter) {
      // A ball touching two chain edges counts 1, which is reported, then 2, which is not. Leaving
      // counts down to 1 silently, then to 0, which erases the entry and reports the exit.
      if (++pairCounts_[key] != 1) return;
    } else {
      auto it = pairCounts_.find(key);
      if (it == pairCounts_.end()) return;
      if (--it->second > 0) return;
      pairCounts_.erase(it);
    }
  }
  // Checked after the counting, so the pair counts stay right while reports are being dropped.
  if (silenced_) return;
  Report r;
  r.enter = enter;
  r.trigger = fa->IsSensor() || fb->IsSensor();
  r.colliderA = a;
  r.colliderB = b;
  r.bodyA = a->attachedRb_;
  r.bodyB = b->attachedRb_;
  GameObject* ga = a->gameObject();
  GameObject* gb = b->gameObject();
  r.objectA = ga;
  r.objectB = gb;
  r.layerA = ga->layer();
  r.layerB = gb->layer();
  if (enter) {
    // Box2D announces a new contact before solving it, so these are the velocities before the
    // impact changes them.
    r.velocityA = fa->GetBody()->GetLinearVelocity();
    r.velocityB = fb->GetBody()->GetLinearVelocity();
    if (!r.trigger && contact->GetManifold()->pointCount > 0) {
      b2WorldManifold wm;
      contact->GetWorldManifold(&wm);
      r.point = wm.points[0];
      r.normal = wm.normal;
    }
  }
  queue_.push_back(std::move(r));
}

void ContactDispatcher::Flush() {
  // Reports queued by a callback are picked up by the outer loop, so a nested call has nothing to
  // do.
  if (flushing_) return;
  flushing_ = true;
  // Index loop: callbacks that destroy colliders queue further reports behind this one.
  for (size_t i = 0; i < queue_.size(); ++i) {
    // A copy, because a callback can append to queue_ and move its elements.
    Report r = queue_[i];
    Deliver(r, true);
    Deliver(r, false);
  }
  queue_.clear();
  flushing_ = false;
}

void ContactDispatcher::Deliver(const Report& r, bool sideA) {
  // Also discards reports that were queued before silencing began.
  if (silenced_) return;
  const Ref<GameObject>& selfRef = sideA ? r.objectA : r.objectB;
  GameObject* self = selfRef.Get();
  // An inactive or destroyed object gets no call, not even an exit; the other side is still
  // handled by its own Deliver.
  if (!self || !self->activeInHierarchy()) return;

  // Handlers first, as handles: a callback may add or destroy components of this object.
  Ref<Component> handlers[8];
  // Takes the handlers beyond the first eight, so smaller objects need no heap allocation for this
  // list.
  std::vector<Ref<Component>> more;
  size_t count = 0;
  for (auto& c : self->components()) {
    if (c->IsDestroyRequested() || !dynamic_cast<ICollisionHandler2D*>(c.get())) continue;
    if (count < std::size(handlers))
      handlers[count] = c.get();
    else
      more.emplace_back(c.get());
    ++count;
  }
  if (count == 0) return;

  Collision2D col;
  col.collider_ = sideA ? r.colliderB : r.colliderA;
  col.otherCollider_ = sideA ? r.colliderA : r.colliderB;
  col.rigidbody_ = sideA ? r.bodyB : r.bodyA;
  col.otherRigidbody_ = sideA ? r.bodyA : r.bodyB;
  col.gameObject_ = sideA ? r.objectB : r.objectA;
  col.layer_ = sideA ? r.layerB : r.layerA;
  col.layerName_ = PhysicsLayers::LayerToName(col.layer_);
  // Other minus self: with A moving at 5 and B at 2 along x, A is told -3 and B is told 3.
  b2Vec2 rel = sideA ? r.velocityB - r.velocityA : r.velocityA - r.velocityB;
  col.relativeVelocity_ = ToVector(rel);
  col.point_ = ToVector(r.point);
  col.normal_ = sideA ? ToVector(r.normal) : -ToVector(r.normal);

  for (size_t i = 0; i < count; ++i) {
    // Re-read through the handles: an earlier handler may have destroyed or switched off the object.
    self = selfRef.Get();
    if (!self || !self->activeInHierarchy()) return;
    Component* c = (i < std::size(handlers) ? handlers[i] : more[i - std::size(handlers)]).Get();
    // A lost component is skipped, whereas a lost or inactive object ends the loop above.
    if (!c || c->IsDestroyRequested()) continue;
    auto* h = dynamic_cast<ICollisionHandler2D*>(c);
    const char* what = r.trigger ? (r.enter ? "OnTriggerEnter2D" : "OnTriggerExit2D")
                                 : (r.enter ? "OnCollisionEnter2D" : "OnCollisionExit2D");
    // Caught per handler so the others still run. An exception leaving Flush would also keep
    // flushing_ set and block later deliveries.
    try {
      if (r.trigger)
        r.enter ? h->OnTriggerEnter2D(col) : h->OnTriggerExit2D(col);
      else
        r.enter ? h->OnCollisionEnter2D(col) : h->OnCollisionExit2D(col);
    } catch (const std::exception& e) {
      Debug::LogErrorFormat("exception in {} of {}: {}", what, NameOf(selfRef), e.what());
    } catch (...) {
      Debug::LogErrorFormat("unknown exception in {} of {}", what, NameOf(selfRef));
    }
  }
}

}  // namespace engine
