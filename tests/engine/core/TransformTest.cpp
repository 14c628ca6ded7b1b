/*
 * Checks world and local poses, the order and activation of children, and the seeded random
 * numbers. Each transform test makes its own App before any object, then changes transforms and
 * reads them back without stepping a frame, so a change must show at once along the whole parent
 * chain.
 */
#include <gtest/gtest.h>

#include "engine/core/App.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"

using namespace engine;

namespace {

void ExpectNear(Vector3 a, Vector3 b, float eps = 1e-4f) {
  EXPECT_NEAR(a.x, b.x, eps);
  EXPECT_NEAR(a.y, b.y, eps);
  EXPECT_NEAR(a.z, b.z, eps);
}

TEST(TransformTest, WorldSpaceFollowsParentTranslationRotationAndScale) {
  App app;
  auto* parent = GameObject::Create("p");
  auto* child = GameObject::Create("c", parent->transform());
  parent->transform()->SetLocalPosition({10, 0, 0});
  parent->transform()->SetLocalEulerAngles({0, 0, 90});
  parent->transform()->SetLocalScale({2, 2, 1});
  child->transform()->SetLocalPosition({1, 0, 0});
  // Scale first, then rotation, then translation: (1, 0, 0) doubles to (2, 0, 0), turns by 90°
  // about z to (0, 2, 0) and moves to (10, 2, 0).
  ExpectNear(child->transform()->position(), {10, 2, 0});
  child->transform()->SetPosition({10, 4, 0});
  // The same steps undone: (10, 4, 0) less the parent's position is (0, 4, 0), turned back (4, 0,
  // 0), halved (2, 0, 0).
  ExpectNear(child->transform()->localPosition(), {2, 0, 0});
  ExpectNear(child->transform()->eulerAngles(), {0, 0, 90});
  // A zero z scale (common in 2D scale animations) must not break the inverse.
  parent->transform()->SetLocalScale({2, 2, 0});
  child->transform()->SetPosition({10, 6, 0});
  // Here (0, 6, 0) turns back to (6, 0, 0) and halves to 3. A plain division by the zero z scale
  // could spread infinity or NaN into x.
  EXPECT_NEAR(child->transform()->localPosition().x, 3, 1e-4f);
}

TEST(TransformTest, ReparentingKeepsWorldPoseAndSiblingOrderIsEditable) {
  App app;
  auto* a = GameObject::Create("a");
  auto* b = GameObject::Create("b");
  a->transform()->SetLocalPosition({5, 5, 0});
  b->transform()->SetLocalPosition({1, 1, 0});
  b->transform()->SetParent(a->transform());
  ExpectNear(b->transform()->position(), {1, 1, 0});
  // The world position stays at (1, 1, 0), so the local one becomes (1, 1) - (5, 5) = (-4, -4).
  ExpectNear(b->transform()->localPosition(), {-4, -4, 0});

  auto* c = GameObject::Create("c", a->transform());
  auto* d = GameObject::Create("d", a->transform());
  EXPECT_EQ(d->transform()->GetSiblingIndex(), 2);
  d->transform()->SetAsFirstSibling();
  EXPECT_EQ(a->transform()->GetChild(0), d->transform());
  // The order went from b, c, d to d, b, c.
  EXPECT_EQ(b->transform()->GetSiblingIndex(), 1);
  c->transform()->SetSiblingIndex(99);
  // An index past the end means the last place, so 99 leaves c at 2.
  EXPECT_EQ(c->transform()->GetSiblingIndex(), 2);
  EXPECT_EQ(a->transform()->Find("c"), c->transform());
  // Cycles are refused.
  a->transform()->SetParent(c->transform());
  EXPECT_EQ(a->transform()->parent(), nullptr);
}

TEST(TransformTest, ReparentingUnderAnInactiveParentDeactivates) {
  App app;
  auto* off = GameObject::Create("off");
  off->SetActive(false);
  auto* g = GameObject::Create("g");
  g->transform()->SetParent(off->transform());
  EXPECT_FALSE(g->activeInHierarchy());
  g->transform()->SetParent(nullptr);
  // Its own active flag was never cleared, so leaving the inactive parent is enough to bring it
  // back.
  EXPECT_TRUE(g->activeInHierarchy());
}

TEST(RandomTest, SeededSequencesRepeatAndRangesHoldTheirBounds) {
  Random::InitState(42);
  int first[5];
  for (int& v : first) v = Random::Range(0, 1000);
  Random::InitState(42);
  for (int v : first) EXPECT_EQ(Random::Range(0, 1000), v);

  bool sawMax = false, sawMin = false;
  for (int i = 0; i < 10000; ++i) {
    int v = Random::Range(3, 6);
    ASSERT_GE(v, 3);
    ASSERT_LT(v, 6);  // integer max is exclusive
    float f = Random::Range(-1.0f, 1.0f);
    ASSERT_GE(f, -1.0f);
    ASSERT_LE(f, 1.0f);
    sawMax |= v == 5;
    sawMin |= v == 3;
  }
  EXPECT_TRUE(sawMax && sawMin);
  // An empty or reversed range gives back its first argument.
  EXPECT_EQ(Random::Range(7, 7), 7);
  EXPECT_EQ(Random::Range(7, 2), 7);
}

}  // namespace
