/*
 * Checks that physics bodies and transforms stay in step in both directions. A step writes body
 * poses out to the transforms, and a transform moved by hand is taken into the physics before the
 * next step runs. The tests set velocities on bodies from the fixture's MakeBall, advance time
 * with Step, then compare both sides. The expected numbers rest on a step of 0.02 s.
 */
#include <cmath>

#include "PhysicsFixture.h"
#include "engine/core/Mathf.h"
#include "engine/physics/BoxCollider2D.h"

using namespace physics_test;

namespace {

TEST_F(PhysicsTest, StepWritesTheBodyPoseToTheTransform) {
  GameObject* ball = MakeBall("Ball", {0.5f, 0.5f});
  ball->transform()->SetLocalPosition({0.5f, 0.5f, 3.0f});  // depth is kept
  auto* rb = ball->GetComponent<Rigidbody2D>();
  rb->SetVelocity({1, -2});
  rb->SetAngularVelocity(90);
  Step(10);
  Vector3 p = ball->transform()->position();
  // Ten steps of 0.02 s make 0.2 s, so velocity (1, -2) moves the ball by (0.2, -0.4).
  EXPECT_NEAR(p.x, 0.5f + 0.2f, 1e-5f);
  EXPECT_NEAR(p.y, 0.5f - 0.4f, 1e-5f);
  EXPECT_FLOAT_EQ(p.z, 3.0f);
  EXPECT_NEAR(ball->transform()->eulerAngles().z, rb->rotation(), 1e-3f);
  // Undamped, 90 degrees per second for 0.2 s gives 18 degrees. The damping factor brings that to
  // about 17.9, well inside the tolerance of 0.5.
  EXPECT_NEAR(rb->rotation(), 90.0f * 0.2f * std::pow(1 / (1 + 0.02f * 0.05f), 5.0f), 0.5f);
}

TEST_F(PhysicsTest, MovingTheTransformMovesTheBodyBeforeTheNextStep) {
  GameObject* ball = MakeBall("Ball", {0, 0});
  auto* rb = ball->GetComponent<Rigidbody2D>();
  rb->SetVelocity({1, 0});
  Step();
  ball->transform()->SetPosition({-2, 1});
  ball->transform()->SetEulerAngles({0, 0, 30});
  Step();
  EXPECT_NEAR(rb->position().x, -2.0f + 0.02f, 1e-5f) << "teleported, then one step at the kept velocity";
  EXPECT_NEAR(rb->position().y, 1.0f, 1e-5f);
  EXPECT_NEAR(rb->rotation(), 30.0f, 1e-3f);
}

TEST_F(PhysicsTest, BodiesUnderMovingParentsFollowTheHierarchy) {
  // A parent body carrying a child body, under a rotated and shifted holder.
  auto* holder = GameObject::Create("Holder");
  holder->transform()->SetPosition({1, 1});
  holder->transform()->SetEulerAngles({0, 0, 90});
  GameObject* parent = MakeBall("Parent", {0, 0});
  parent->transform()->SetParent(holder->transform(), false);
  GameObject* child = MakeBall("Child", {0, 0}, 0.1f);
  child->transform()->SetParent(parent->transform(), false);
  child->transform()->SetLocalPosition({1, 0, 0});
  Step();  // picks up the new places
  auto* prb = parent->GetComponent<Rigidbody2D>();
  auto* crb = child->GetComponent<Rigidbody2D>();
  EXPECT_NEAR(crb->position().x, 1.0f, 1e-5f);  // (1,0) turned by 90° is (0,1), plus (1,1)
  EXPECT_NEAR(crb->position().y, 2.0f, 1e-5f);

  prb->SetVelocity({1, 0});
  // The child keeps its own velocity and does not inherit the parent's: 5 steps at -1 take its y
  // from 2.0 to 1.9.
  crb->SetVelocity({0, -1});
  Step(5);
  // Each transform shows its own body, whichever was written first.
  EXPECT_NEAR(parent->transform()->position().x, prb->position().x, 1e-5f);
  EXPECT_NEAR(child->transform()->position().x, crb->position().x, 1e-5f);
  EXPECT_NEAR(child->transform()->position().y, crb->position().y, 1e-5f);
  EXPECT_NEAR(crb->position().y, 2.0f - 0.1f, 1e-4f);

  // Moving the holder carries both bodies along before the next step.
  holder->transform()->Translate({0, -5});
  prb->SetVelocity({0, 0});
  crb->SetVelocity({0, 0});
  Step();
  // Both velocities are zero by now, so the whole change comes from the holder: 1.9 - 5 = -3.1.
  // The shift counts along world y although the holder is turned by 90 degrees.
  EXPECT_NEAR(crb->position().y, 2.0f - 0.1f - 5.0f, 1e-4f);
  EXPECT_NEAR(prb->position().y, 1.0f - 5.0f, 1e-4f);
}

TEST_F(PhysicsTest, MovingAStaticColliderMovesItsShape) {
  auto* wall = GameObject::Create("Wall");
  wall->AddComponent<BoxCollider2D>()->SetSize({0.2f, 4});
  wall->transform()->SetPosition({10, 0});
  GameObject* ball = MakeBall("Ball", {0, 0});
  auto* rec = ball->AddComponent<Recorder>();
  auto* rb = ball->GetComponent<Rigidbody2D>();
  rb->SetVelocity({2, 0});
  Step();
  // The wall's near face is now at x = 0.9. Unblocked, the ball would cover 2 * 0.02 * 40 = 1.6
  // units and pass it, so staying below 1.0 shows that the collision shape moved too.
  wall->transform()->SetPosition({1, 0});  // into the ball's way
  Step(40);
  EXPECT_EQ(rec->Count("enter"), 1);
  EXPECT_LT(rb->position().x, 1.0f);
}

}  // namespace
