/*
 * Checks how bodies respond to drag, forces, mass, kinematic moves, and changes to the object that
 * holds them. Each test builds objects through the shared fixture and advances in steps of 0.02
 * seconds, which the expected numbers rely on. Setters and impulses are often checked at once,
 * while forces, moves and contacts need a step to take effect.
 */
#include <cmath>

#include "PhysicsFixture.h"
#include "engine/core/Debug.h"

using namespace physics_test;

namespace {

TEST_F(PhysicsTest, LinearDragScalesVelocityEachStepAsBox2DDampingDoes) {
  for (float drag : {0.0f, 3.0f, 6.0f}) {
    SCOPED_TRACE(drag);
    GameObject* ball = MakeBall("Ball", {0, 0});
    auto* rb = ball->GetComponent<Rigidbody2D>();
    rb->SetDrag(drag);
    rb->SetVelocity({2, 0});
    Step(25);
    // Each step divides the velocity by 1 + 0.02 × drag. Drag 3 gives 1.06, and 25 steps bring 2
    // down to about 0.466; drag 0 leaves it at 2.
    float expected = 2.0f * std::pow(1.0f / (1.0f + 0.02f * drag), 25.0f);
    EXPECT_NEAR(rb->velocity().x, expected, 1e-4f);
    Object::DestroyImmediate(ball);
  }
}

TEST_F(PhysicsTest, ImpulseAndForceChangeVelocityByMass) {
  GameObject* ball = MakeBall("Ball", {0, 0});
  auto* rb = ball->GetComponent<Rigidbody2D>();
  EXPECT_FLOAT_EQ(rb->mass(), 1.0f) << "mass is set directly by default, not taken from the density";
  rb->SetMass(2.0f);
  rb->AddForce({3, 0}, ForceMode2D::Impulse);
  // An impulse acts at once, with no step: 3 / 2 = 1.5.
  EXPECT_NEAR(rb->velocity().x, 1.5f, 1e-6f);
  rb->SetVelocity({0, 0});
  rb->AddForce({0, 10});  // over one step: dv = F / m × dt
  Step();
  EXPECT_NEAR(rb->velocity().y, 10.0f / 2.0f * 0.02f, 1e-5f);

  // Automatic mass follows the collider: density × area.
  rb->SetUseAutoMass(true);
  auto* col = ball->GetComponent<CircleCollider2D>();
  col->SetDensity(4.0f);
  EXPECT_NEAR(rb->mass(), 4.0f * 3.14159265f * 0.25f * 0.25f, 1e-4f);

  LogCapture log;
  // A NaN would spread through the simulation, so the impulse is dropped with one warning.
  rb->AddForce({NAN, 0}, ForceMode2D::Impulse);
  EXPECT_TRUE(std::isfinite(rb->velocity().x));
  EXPECT_EQ(log.Count(LogLevel::Warning), 1);
}

TEST_F(PhysicsTest, KinematicMovePositionArrivesInOneStepAndPushesDynamics) {
  GameObject* paddle = MakeBall("Paddle", {-1, 0});
  auto* kin = paddle->GetComponent<Rigidbody2D>();
  kin->SetBodyType(RigidbodyType2D::Kinematic);
  GameObject* ball = MakeBall("Ball", {-0.3f, 0});
  // The paddle covers 0.05 per step, from -1 to 0. With radii of 0.25 it touches the ball once it
  // passes -0.8.
  for (int i = 1; i <= 20; ++i) {
    kin->MovePosition({-1.0f + 0.05f * static_cast<float>(i), 0});
    Step();
    EXPECT_NEAR(kin->position().x, -1.0f + 0.05f * static_cast<float>(i), 1e-5f);
  }
  EXPECT_FLOAT_EQ(kin->velocity().x, 0.0f) << "the move borrows the velocity for its step only";
  EXPECT_GT(ball->transform()->position().x, 0.0f) << "the moving paddle pushed the ball";
}

}  // namespace

namespace {

TEST_F(PhysicsTest, ColliderAddedBeforeItsBodyMovesOntoItAndBackWhenTheBodyGoes) {
  MakeRim();
  auto* go = GameObject::Create("Late");
  go->transform()->SetPosition({2.5f, 0});
  auto* col = go->AddComponent<CircleCollider2D>();
  col->SetRadius(0.25f);
  EXPECT_EQ(col->attachedRigidbody(), nullptr);
  auto* rb = go->AddComponent<Rigidbody2D>();
  EXPECT_EQ(col->attachedRigidbody(), rb);
  EXPECT_EQ(col->shapeCount(), 1);
  auto* rec = go->AddComponent<Recorder>();
  rb->SetVelocity({5, 0});
  // The ball's edge starts at 2.75 and could travel 1.0 in ten steps, more than enough to meet the
  // rim near 3.
  Step(10);
  EXPECT_EQ(rec->Count("enter"), 1) << "the body carries the collider to the rim";
  EXPECT_LT(rb->position().x, 3.0f);

  Object::DestroyImmediate(rb);
  EXPECT_EQ(col->attachedRigidbody(), nullptr);
  EXPECT_EQ(col->shapeCount(), 1) << "the collider stays as a static shape";
}

TEST_F(PhysicsTest, ReactivatedObjectBringsItsBodyBackWhereItsTransformIs) {
  GameObject* rim = MakeRim();
  auto* rimRec = rim->AddComponent<Recorder>();
  GameObject* ball = MakeBall("Ball", {0, 0});
  auto* rb = ball->GetComponent<Rigidbody2D>();
  rb->SetVelocity({1, 0});
  Step();
  ball->SetActive(false);
  // Moved while inactive, so the body has to take its place from the transform on return. At 2.8
  // the edge is at 3.05, slightly into the rim, which pushes the ball back to about 2.75.
  ball->transform()->SetPosition({2.8f, 0});  // against the rim
  Step(5);
  EXPECT_EQ(rimRec->Count("enter"), 0) << "an inactive object has no contacts";
  ball->SetActive(true);
  Step();
  EXPECT_EQ(rimRec->Count("enter"), 1);
  EXPECT_NEAR(rb->position().x, 2.75f, 0.05f);
}

}  // namespace
