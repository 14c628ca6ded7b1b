#pragma once
// The 2D physics scene of the running app, on Box2D. Steps on the app's fixed step (0.02 s by
// default) with 8 velocity and 3 position iterations and no gravity (the sieve lies flat).
// One step: transforms that game code moved push their bodies, Box2D steps, each moved body's
// pose is written back to its transform, then the contact callbacks of the step are delivered
// (never during the step, so callbacks may change the world freely).
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/EngineSystem.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector2.h"

class b2World;
class b2Body;

namespace engine {

class App;
class Collider2D;
class ContactDispatcher;
class LayerContactFilter;
class Rigidbody2D;
class Transform;

class PhysicsWorld final : public EngineSystem {
 public:
  PhysicsWorld();
  ~PhysicsWorld() override;
  PhysicsWorld(const PhysicsWorld&) = delete;
  PhysicsWorld& operator=(const PhysicsWorld&) = delete;

  /// The physics world of the running app, created on first use (throws when no app runs).
  static PhysicsWorld& Get();
  /// The physics world of the running app, or nullptr when it has none yet.
  static PhysicsWorld* Find();

  /// Runs Simulate on the app's fixed step unless automatic simulation is off.
  void OnFixedStep(float dt) override;
  /// Advances the world by `dt` seconds (ignored for dt ≤ 0 or from inside a step).
  void Simulate(float dt);

  Vector2 gravity() const { return gravity_; }
  void SetGravity(Vector2 g);
  int velocityIterations() const { return velocityIterations_; }
  void SetVelocityIterations(int n) { velocityIterations_ = n < 1 ? 1 : n; }
  int positionIterations() const { return positionIterations_; }
  void SetPositionIterations(int n) { positionIterations_ = n < 1 ? 1 : n; }
  /// When off, the fixed step leaves the world alone and the owner calls Simulate itself.
  bool autoSimulation() const { return autoSimulation_; }
  void SetAutoSimulation(bool on) { autoSimulation_ = on; }

  /// Rigidbodies currently in the world.
  int bodyCount() const { return static_cast<int>(bodies_.size()); }
  /// Box2D contacts currently touching (one per chain edge, so more than collider pairs).
  int touchingContactCount() const;
  /// True while Box2D steps.
  bool stepping() const { return stepping_; }
  /// Steps run so far.
  uint64_t stepCount() const { return stepCount_; }
  /// The underlying Box2D world, for engine code that needs what this class does not offer.
  b2World& box2d() { return *world_; }

 private:
  friend class Collider2D;
  friend class Rigidbody2D;

  void AddBody(Rigidbody2D* rb);
  void RemoveBody(Rigidbody2D* rb);
  void AddStatic(Collider2D* c);
  void RemoveStatic(Collider2D* c);
  void AddMove(Rigidbody2D* rb);
  /// Delivers the callbacks that a change outside the step caused (ended contacts), at once.
  void AfterChange();

  /// Puts every shape of `body` on `layer` for the contact filter (contacts re-checked next step).
  static void SetFilterLayer(b2Body* body, int layer);
  void RefilterAll();
  void FindNewPairs();
  void SyncBodiesFromTransforms();
  void SyncStaticColliders();
  void StartMoves(float dt);
  void FinishMoves();
  void WriteTransforms();
  void SortByDepth();

  std::unique_ptr<ContactDispatcher> dispatcher_;
  std::unique_ptr<LayerContactFilter> filter_;
  std::unique_ptr<b2World> world_;
  std::vector<Ref<Rigidbody2D>> bodies_;
  std::vector<uint32_t> order_;  // body indices, parents before children, when any body is nested
  std::vector<Ref<Collider2D>> statics_;
  std::vector<Ref<Rigidbody2D>> moves_;
  Vector2 gravity_{0, 0};
  int velocityIterations_ = 8;
  int positionIterations_ = 3;
  uint64_t matrixVersion_ = 0;
  uint64_t stepCount_ = 0;
  App* app_ = nullptr;
  int quitToken_ = 0;
  bool autoSimulation_ = true;
  bool stepping_ = false;
  bool syncing_ = false;     // walking the body lists before the step
  bool filtersChanged_ = false;
  bool nested_ = false;      // some body has an ancestor transform
  bool orderDirty_ = true;
};

}  // namespace engine
