/*
 * Checks the layer names and the matrix that decides which layers collide. The names and the
 * matrix are global, so the fixture resets them around each test and adds "Sieve" again. The
 * collision tests put objects on chosen layers, step the world, and read the outcome from
 * positions and recorded callbacks.
 */
#include "PhysicsFixture.h"
#include "engine/core/Debug.h"

using namespace physics_test;

namespace {

TEST_F(PhysicsTest, LayerNamesAreDefinedOnceAndLookedUpBothWays) {
  EXPECT_EQ(PhysicsLayers::NameToLayer("Default"), 0);
  EXPECT_EQ(PhysicsLayers::LayerToName(sieveLayer), "Sieve");
  EXPECT_EQ(PhysicsLayers::NameToLayer("Sieve"), sieveLayer);
  EXPECT_EQ(PhysicsLayers::AddLayer("Sieve"), sieveLayer) << "adding a known name returns its layer";
  EXPECT_EQ(PhysicsLayers::NameToLayer("Nowhere"), -1);
  EXPECT_EQ(PhysicsLayers::LayerToName(40), "");
  EXPECT_EQ(PhysicsLayers::LayerToName(-1), "");

  LogCapture log;
  // "Sieve" already belongs to another layer, 32 is past the last index, and an empty name is
  // refused. Each logs one error and leaves layer 31 free for the definition below.
  EXPECT_FALSE(PhysicsLayers::DefineLayer(31, "Sieve")) << "a name names one layer";
  EXPECT_FALSE(PhysicsLayers::DefineLayer(32, "Far"));
  EXPECT_FALSE(PhysicsLayers::DefineLayer(3, ""));
  EXPECT_EQ(log.Count(LogLevel::Error), 3);
  EXPECT_TRUE(PhysicsLayers::DefineLayer(31, "Sand"));
  EXPECT_EQ(PhysicsLayers::NameToLayer("Sand"), 31);

  // Every free layer can be named; the 33rd name is refused.
  int added = 0;
  // Forty new names are tried, but 25 layers are left, so the last 15 get a negative result.
  for (int i = 0; i < 40; ++i)
    if (PhysicsLayers::AddLayer(std::to_string(i) + "L") >= 0) ++added;
  EXPECT_EQ(added, 32 - 7);  // 5 built-in names, "Sieve" and "Sand" were taken
}

TEST_F(PhysicsTest, IgnoredLayerPairsPassThroughEachOther) {
  int sand = PhysicsLayers::AddLayer("Sand");
  int creature = PhysicsLayers::AddLayer("Creature");
  // Set in one order and read in the other: the matrix is symmetric.
  PhysicsLayers::IgnoreLayerCollision(sand, creature);
  EXPECT_TRUE(PhysicsLayers::GetIgnoreLayerCollision(creature, sand));

  struct Case {
    int layerA, layerB;
    bool collide;
  };
  const Case cases[] = {{sand, creature, false}, {creature, creature, true}, {sand, sand, true}, {sand, 0, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(PhysicsLayers::LayerToName(c.layerA) + "/" + PhysicsLayers::LayerToName(c.layerB));
    GameObject* a = MakeBall("A", {-1, 0});
    GameObject* b = MakeBall("B", {1, 0});
    // The colliders exist already, so a layer change has to reach shapes that were made earlier.
    a->SetLayer(c.layerA);
    b->SetLayer(c.layerB);
    auto* rec = a->AddComponent<Recorder>();
    a->GetComponent<Rigidbody2D>()->SetVelocity({3, 0});
    // 50 steps at speed 3 cover 3 units: unhindered, A goes from -1 to 2, beyond B at 1. In a
    // collision A stays behind B.
    Step(50);
    bool passed = a->transform()->position().x > b->transform()->position().x;
    EXPECT_EQ(passed, !c.collide);
    EXPECT_EQ(rec->Count("enter"), c.collide ? 1 : 0);
    // Both go before the next pair, which starts from the same positions.
    Object::DestroyImmediate(a);
    Object::DestroyImmediate(b);
  }
}

TEST_F(PhysicsTest, TurningAPairOffWhileTouchingEndsTheContact) {
  int sand = PhysicsLayers::AddLayer("Sand");
  MakeRim();
  // At 2.8 with radius 0.25 the ball overlaps the rim from the first step.
  GameObject* ball = MakeBall("Ball", {2.8f, 0});
  auto* rec = ball->AddComponent<Recorder>();
  Step();
  ASSERT_EQ(rec->Count("enter"), 1);

  // Moving the ball to a layer the rim ignores ends the contact at the next step...
  PhysicsLayers::IgnoreLayerCollision(sand, sieveLayer);
  ball->SetLayer(sand);
  Step();
  EXPECT_EQ(rec->Count("exit"), 1);
  // ...and so does a matrix change for the layers the objects are on.
  ball->SetLayer(0);
  // Layer 0 still collides with the rim's layer, so the overlapping ball enters a second time.
  // That gives the matrix change below a contact to end.
  Step();
  EXPECT_EQ(rec->Count("enter"), 2);
  PhysicsLayers::IgnoreLayerCollision(0, sieveLayer);
  Step();
  EXPECT_EQ(rec->Count("exit"), 2);
  EXPECT_EQ(rec->reports.back(), (Report{"exit", "Rim", "Sieve"}));
}

}  // namespace
