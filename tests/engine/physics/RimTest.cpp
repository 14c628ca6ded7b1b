#include <algorithm>
#include <cmath>

#include "PhysicsFixture.h"
#include "engine/core/Random.h"

using namespace physics_test;

namespace {

TEST_F(PhysicsTest, RimHoldsBodiesInsideUnderStrongImpulses) {
  struct Case {
    bool clockwiseInput;  // the outline faces inwards whichever way its points run
    float backstop;
    float impulse;
  };
  // The chain alone holds hard pushes. Violent ones (an impulse every third frame that would throw
  // a body across the sieve in a tenth of a second) drive bodies of the pile against the rim past
  // the chain's edges; the backstop brings them back.
  const Case cases[] = {{false, 0, 20}, {true, 0, 20}, {false, 1, 60}, {true, 1, 60}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << (c.clockwiseInput ? "clockwise" : "counter-clockwise")
                                    << " points, backstop " << c.backstop << ", impulse " << c.impulse);
    auto* rim = GameObject::Create("Rim");
    auto* chain = rim->AddComponent<ChainCollider2D>();
    chain->SetBackstop(c.backstop);
    chain->SetCircle(3.0f, 64);
    if (c.clockwiseInput) {
      auto pts = chain->points();
      std::reverse(pts.begin(), pts.end());
      chain->SetPoints(pts);
    }
    std::vector<Rigidbody2D*> bodies;
    for (int i = 0; i < 12; ++i) {
      float a = static_cast<float>(i) * 0.61f;
      float r = 0.3f + 2.3f * static_cast<float>(i % 7) / 7.0f;
      GameObject* g = MakeBall("Grain", {r * std::cos(a), r * std::sin(a)}, i % 4 == 0 ? 0.3f : 0.1f);
      auto* rb = g->GetComponent<Rigidbody2D>();
      rb->SetDrag(static_cast<float>(3 + i % 4));
      bodies.push_back(rb);
    }
    float farthest = 0;
    for (int frame = 0; frame < 400; ++frame) {
      if (frame % 3 == 0) {
        float a = static_cast<float>(frame) * 0.37f;
        Vector2 push{c.impulse * std::cos(a), c.impulse * std::sin(a)};
        for (auto* rb : bodies) rb->AddForce(push, ForceMode2D::Impulse);
      }
      Step();
      for (auto* rb : bodies) farthest = std::max(farthest, rb->position().magnitude());
    }
    EXPECT_LT(farthest, 3.0f) << "a body got past the rim";
    Object::DestroyImmediate(rim);
    for (auto* rb : bodies) Object::DestroyImmediate(rb->gameObject());
  }
}

TEST_F(PhysicsTest, RimFacingOutwardsKeepsBodiesOut) {
  auto* rim = GameObject::Create("Rim");
  auto* chain = rim->AddComponent<ChainCollider2D>();
  chain->SetCircle(1.0f, 32);
  chain->SetHoldInside(false);
  GameObject* outside = MakeBall("Outside", {-3, 0});
  GameObject* inside = MakeBall("Inside", {0, 0});
  outside->GetComponent<Rigidbody2D>()->SetVelocity({5, 0});
  inside->GetComponent<Rigidbody2D>()->SetVelocity({5, 0});
  Step(60);
  EXPECT_LT(outside->transform()->position().x, -1.0f);
  EXPECT_GT(inside->transform()->position().x, 1.0f) << "from inside the outline is open";
}

}  // namespace
