#pragma once
// Turns Box2D's contact reports into collider-pair callbacks. Box2D reports one contact per
// touching child shape (every edge of a chain is one), so pairs that can touch through several
// contacts are counted: enter on the first, exit on the last. Reports are queued while Box2D
// steps and delivered afterwards by Flush, to the handlers on both objects.
#include <cstdint>
#include <unordered_map>
#include <vector>

#include <box2d/b2_math.h>
#include <box2d/b2_world_callbacks.h>

#include "engine/core/Ref.h"

namespace engine {

class Collider2D;
class GameObject;
class Rigidbody2D;

class ContactDispatcher final : public b2ContactListener {
 public:
  void BeginContact(b2Contact* contact) override;
  void EndContact(b2Contact* contact) override;

  /// Delivers every queued report (and those the callbacks cause). Re-entrant calls return at once.
  void Flush();
  /// Drops reports from now on (the app is shutting down and objects go in any order).
  void SetSilenced(bool on) { silenced_ = on; }
  /// Reports waiting for delivery.
  size_t pending() const { return queue_.size(); }

 private:
  struct Report {
    bool enter = false;
    bool trigger = false;
    Ref<Collider2D> colliderA, colliderB;
    Ref<Rigidbody2D> bodyA, bodyB;
    Ref<GameObject> objectA, objectB;
    int layerA = 0, layerB = 0;
    b2Vec2 velocityA{0, 0}, velocityB{0, 0};
    b2Vec2 point{0, 0}, normal{0, 0};  // normal points from A to B
  };
  void Queue(b2Contact* contact, bool enter);
  void Deliver(const Report& r, bool sideA);

  std::unordered_map<uint64_t, int> pairCounts_;  // touching contacts of multi-contact pairs
  std::vector<Report> queue_;
  bool flushing_ = false;
  bool silenced_ = false;
};

}  // namespace engine
