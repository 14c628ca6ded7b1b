/*
 * Checks which contact callbacks objects receive, and when. Recorders collect the enter and exit
 * reports while the tests slide, destroy, deactivate or teleport objects between steps, and one
 * test does so from inside a callback. Reports are counted per pair of objects, however many
 * shapes or edges touch. Weak references tell whether an object outlived the change, since raw
 * pointers to destroyed ones must not be used.
 */
#include <algorithm>
#include <cmath>
#include <functional>

#include "PhysicsFixture.h"
#include "engine/physics/BoxCollider2D.h"

using namespace physics_test;

namespace {

// Calls `onEnter` from the enter callback: lets a test act from inside a delivery.
class Reactor : public Recorder {
 public:
  std::function<void(const Collision2D&)> onEnter;
  void OnCollisionEnter2D(const Collision2D& c) override {
    // Recorded before the hook runs, so the enter stands ahead of an exit that the hook itself
    // causes.
    Recorder::OnCollisionEnter2D(c);
    if (onEnter) onEnter(c);
  }
};

// The rim is a loop of 64 edges, so sliding along it keeps starting and ending edge contacts. The
// recorder must still see one enter, and one exit when the ball leaves.
TEST_F(PhysicsTest, BallSlidingAlongTheRimEntersAndExitsOnceThoughManyEdgesTouch) {
  MakeRim();
  GameObject* ball = MakeBall("Ball", {2.0f, 0.0f}, 0.5f);
  auto* rec = ball->AddComponent<Recorder>();
  auto* rb = ball->GetComponent<Rigidbody2D>();
  PhysicsWorld& world = PhysicsWorld::Get();

  rb->SetDrag(5);
  int mostContacts = 0;
  float swept = 0;
  // Pressed outward and swept around the rim: edge contacts start and end all the way.
  for (int i = 0; i < 100; ++i) {
    Vector2 p = rb->position();
    Vector2 out = p.normalized();
    // The outward direction turned a quarter turn counter-clockwise.
    Vector2 tangent{-out.y, out.x};
    rb->AddForce(out * 30.0f + tangent * 10.0f);
    Step();
    Vector2 q = rb->position();
    // The signed angle from p to q, taken from their cross and dot products. Adding up these small
    // angles works across the ±π seam, where subtracting two absolute angles would jump.
    swept += std::atan2(p.x * q.y - p.y * q.x, p.x * q.x + p.y * q.y);
    mostContacts = std::max(mostContacts, world.touchingContactCount());
  }
  EXPECT_GE(mostContacts, 2) << "the ball should touch several rim edges at once";
  EXPECT_GT(swept, 1.0f) << "the ball should have slid along the rim";
  EXPECT_EQ(rec->reports, (std::vector<Report>{{"enter", "Rim", "Sieve"}}));

  rb->SetVelocity({0, 0});
  // Jumping to the centre breaks the contact, and the next step reports it.
  rb->SetPosition({0, 0});
  Step();
  EXPECT_EQ(rec->reports, (std::vector<Report>{{"enter", "Rim", "Sieve"}, {"exit", "Rim", "Sieve"}}));
}

// Each case ends the same contact in another way. One side is destroyed or changed, and the other
// must hear exactly one exit that still carries the right name and layer.
TEST_F(PhysicsTest, EndingAContactFromEitherSideReportsExitToTheOther) {
  struct Case {
    const char* name;
    std::function<void(GameObject* ball, GameObject* rim)> end;
    bool rimSurvives;  // which side is asserted on
  };
  const Case cases[] = {
      {"destroy the ball", [](GameObject* b, GameObject*) { Object::DestroyImmediate(b); }, true},
      {"deferred destroy of the ball", [](GameObject* b, GameObject*) { Object::Destroy(b); }, true},
      {"destroy the ball's collider", [](GameObject* b, GameObject*) {
         Object::DestroyImmediate(b->GetComponent<CircleCollider2D>()); }, true},
      {"destroy the ball's body", [](GameObject* b, GameObject*) {
         Object::DestroyImmediate(b->GetComponent<Rigidbody2D>()); }, true},
      {"deactivate the ball", [](GameObject* b, GameObject*) { b->SetActive(false); }, true},
      {"destroy the rim", [](GameObject*, GameObject* r) { Object::DestroyImmediate(r); }, false},
      {"deactivate the rim", [](GameObject*, GameObject* r) { r->SetActive(false); }, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    GameObject* rim = MakeRim();
    auto* rimRec = rim->AddComponent<Recorder>();
    // The edge lies at 3.05, into the rim, so one step is enough for the enter.
    GameObject* ball = MakeBall("Ball", {2.8f, 0.0f});
    auto* ballRec = ball->AddComponent<Recorder>();
    Ref<Recorder> survivor = c.rimSurvives ? rimRec : ballRec;
    Step();
    ASSERT_EQ(survivor->Count("enter"), 1);

    // Taken before the contact ends, because the plain pointers may dangle afterwards. These
    // references turn false for a destroyed object.
    Ref<GameObject> rimRef = rim, ballRef = ball;
    c.end(ball, rim);
    Step();  // a deferred destroy happens at the end of this frame
    Step();
    ASSERT_TRUE(survivor);
    EXPECT_EQ(survivor->Count("exit"), 1);
    EXPECT_EQ(survivor->reports.back(),
              (Report{"exit", c.rimSurvives ? "Ball" : "Rim", c.rimSurvives ? "Default" : "Sieve"}));
    // Whatever is left goes, including objects that were merely deactivated, so the next case
    // starts with one ball and one rim.
    for (Ref<GameObject> g : {rimRef, ballRef})
      if (g) Object::DestroyImmediate(g.Get());
  }
}

TEST_F(PhysicsTest, CallbacksMayDestroyTheOtherObjectAndCreateBodies) {
  GameObject* a = MakeBall("A", {-1.0f, 0.0f});
  GameObject* b = MakeBall("B", {1.0f, 0.0f});
  auto* ra = a->AddComponent<Reactor>();
  auto* rbRec = b->AddComponent<Recorder>();
  Ref<GameObject> spawned;
  ra->onEnter = [&](const Collision2D& c) {
    // Destroys the other object and adds a body while the enter is still being delivered, so the
    // world has to cope with both in the middle of its callbacks.
    Object::DestroyImmediate(c.gameObject());
    spawned = MakeBall("Spawned", {0.0f, 2.0f});
  };
  a->GetComponent<Rigidbody2D>()->SetVelocity({5, 0});
  b->GetComponent<Rigidbody2D>()->SetVelocity({-5, 0});
  Ref<Recorder> otherSide = rbRec;
  // The gap between the balls is 2 - 0.5 = 1.5 and closes at 10 per second, so they meet after
  // about eight steps; 30 is a generous limit.
  for (int i = 0; i < 30 && !spawned; ++i) Step();

  ASSERT_TRUE(spawned);
  EXPECT_FALSE(otherSide);
  // The exit comes from B's destruction: B is gone by then, its layer was copied.
  EXPECT_EQ(ra->reports, (std::vector<Report>{{"enter", "B", "Default"}, {"exit", "", "Default"}}));
  // A and the spawned ball; B's body went with it.
  EXPECT_EQ(PhysicsWorld::Get().bodyCount(), 2);
  // The world keeps stepping with the new body in it.
  spawned->GetComponent<Rigidbody2D>()->SetVelocity({0, -1});
  Step(10);
  EXPECT_LT(spawned->transform()->position().y, 2.0f);
}

TEST_F(PhysicsTest, TriggerReportsOverlapWithoutPushing) {
  auto* gate = GameObject::Create("Gate");
  auto* box = gate->AddComponent<BoxCollider2D>();
  box->SetSize({0.5f, 4.0f});
  // The gate has no body of its own. As a trigger it reports overlaps to both sides but does not
  // block.
  box->SetIsTrigger(true);
  auto* gateRec = gate->AddComponent<Recorder>();
  GameObject* ball = MakeBall("Ball", {-2.0f, 0.0f});
  auto* ballRec = ball->AddComponent<Recorder>();
  auto* rb = ball->GetComponent<Rigidbody2D>();
  rb->SetVelocity({4, 0});
  // 60 steps at speed 4 cover 4.8, from -2 to 2.8, right through the gate. The unchanged speed
  // shows that nothing pushed back.
  Step(60);
  EXPECT_NEAR(rb->velocity().x, 4.0f, 1e-4f);
  EXPECT_GT(rb->position().x, 2.0f);
  EXPECT_EQ(gateRec->reports, (std::vector<Report>{{"trigger-enter", "Ball", "Default"}, {"trigger-exit", "Ball", "Default"}}));
  EXPECT_EQ(ballRec->reports, (std::vector<Report>{{"trigger-enter", "Gate", "Default"}, {"trigger-exit", "Gate", "Default"}}));
}

}  // namespace
