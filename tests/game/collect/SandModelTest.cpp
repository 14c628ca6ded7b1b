// One grain: its size steps, its wear by distance and its response to a tilt push.
#include <vector>

#include "CollectFixture.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/SpriteRenderer.h"
#include "game/collect/CollectTemplates.h"
#include "game/collect/SandEffect.h"
#include "game/collect/SandModel.h"

using namespace collecttest;
using engine::GameObject;

namespace {

// Drives single grains by direct calls, so each size step, wear measure and push happens at a
// known point; only the fade test lets the app's clock run. Make builds a cover or loose grain and
// runs Init, which already takes the first size step, so expectations start one step in. Shown and
// Effects then read the grain's objects to check that what is visible agrees with the state
// number.
class SandModelTest : public CollectTest {
 protected:
  // Durability also picks the starting size, because Init takes one step: 80 stays big, 20 starts
  // medium. Tests that read the rigidbody ask for a loose grain.
  SandModel* Make(float durability, SandData::SandType type = SandData::SandType::Dewlet, bool loose = false,
                  engine::Vector3 at = {1, 1, 0}) {
    auto prefab = loose ? CollectTemplates::LooseSand() : CollectTemplates::CoverSand();
    GameObject* g = prefab->Instantiate(at, engine::Quaternion::identity());
    auto* s = g->GetComponent<SandModel>();
    s->Init(durability, type);
    return s;
  }
  // Listed in state order, so the index of the single true entry equals CurrentSandState (0 small,
  // 1 medium, 2 big); all false goes with -1.
  static std::vector<bool> Shown(const SandModel& s) {
    return {s.smallSand->activeSelf(), s.mediumSand->activeSelf(), s.bigSand->activeSelf()};
  }
  static int Effects(const SandModel& s) {
    return static_cast<int>(s.gameObject()->GetComponentsInChildren<SandEffect>(true).size());
  }
};

TEST_F(SandModelTest, SizeStepsAtThirtyTenAndBelowZeroOneStepPerCall) {
  struct Case {
    float durability;
    int afterInit;
    int afterSecond;
  };
  // Init runs one step: a grain below 30 shows medium at once, and reaches small only at the next
  // call; exactly 30 stays big, exactly 0 stays small, anything negative vanishes.
  const Case cases[] = {{30, 2, 2},   {29.9f, 1, 1}, {9.9f, 1, 0}, {50, 2, 2},
                        {0, 1, 0},    {-0.1f, 1, 0}, {10, 1, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.durability);
    SandModel* s = Make(c.durability);
    EXPECT_EQ(s->CurrentSandState(), c.afterInit);
    s->ChangeSand();
    EXPECT_EQ(s->CurrentSandState(), c.afterSecond);
    // Four steps in all, Init's included. A negative grain needs three (big, medium, small, gone),
    // so the fourth shows that the final state holds.
    s->ChangeSand();
    s->ChangeSand();
    // The comparisons are strict, so the limits themselves keep the larger size: 30 settles at 2,
    // 10 at 1 and 0 at 0.
    EXPECT_EQ(s->CurrentSandState(), c.durability < 0 ? -1 : (c.durability < 10 ? 0 : (c.durability < 30 ? 1 : 2)));
  }
}

TEST_F(SandModelTest, OnlyTheCurrentSizeShowsAndTheEffectAppearsOnce) {
  SandModel* s = Make(-1);
  EXPECT_EQ(Shown(*s), (std::vector<bool>{false, true, false}));
  s->ChangeSand();
  EXPECT_EQ(Shown(*s), (std::vector<bool>{true, false, false}));
  EXPECT_EQ(Effects(*s), 0);
  s->ChangeSand();
  EXPECT_EQ(s->CurrentSandState(), -1);
  EXPECT_EQ(Shown(*s), (std::vector<bool>{false, false, false}));
  EXPECT_EQ(Effects(*s), 1);
  // Steps after the vanishing must do nothing; a repeat of it would raise the effect count to 2.
  s->ChangeSand();
  s->ChangeSand();
  EXPECT_EQ(s->CurrentSandState(), -1) << "the state never rises or falls below -1";
  EXPECT_EQ(Effects(*s), 1);
  // A vanished grain has no current image, so callers must be ready for null.
  EXPECT_EQ(s->CurrentImage(), nullptr);
}

TEST_F(SandModelTest, WearsByDistanceTravelledAndTheFirstMeasureWearsNothing) {
  SandModel* s = Make(35, SandData::SandType::Dewlet, false, {1, 2, 0});
  s->CutDurability();
  EXPECT_FLOAT_EQ(s->durability(), 35) << "the first measure only takes the position";
  s->transform()->SetPosition({4, 6, 0});  // 5 units away
  s->CutDurability();
  EXPECT_FLOAT_EQ(s->durability(), 30);
  // Straight back down from y 6 to y 2 is 4 units: 30 - 4 = 26.
  s->transform()->SetPosition({4, 2, 0});
  s->CutDurability();
  EXPECT_FLOAT_EQ(s->durability(), 26);
  s->CutDurability();
  EXPECT_FLOAT_EQ(s->durability(), 26) << "standing still wears nothing";
  // Going back and forth counts every leg.
  for (int i = 0; i < 3; ++i) {
    s->transform()->SetPosition({4, 4, 0});
    s->CutDurability();
    s->transform()->SetPosition({4, 2, 0});
    s->CutDurability();
  }
  // Six legs of 2 units wear 12, so 26 becomes 14 although the grain ends where it began.
  EXPECT_FLOAT_EQ(s->durability(), 14);
}

TEST_F(SandModelTest, GrainRidingOnAParentWearsByTheParentsTravel) {
  GameObject* carrier = GameObject::Create("Carrier");
  carrier->transform()->SetPosition({-1, 0, 0});
  GameObject* g = CollectTemplates::CoverSand()->Instantiate({-0.5f, 0.3f, 0}, engine::Quaternion::identity(),
                                                            carrier->transform());
  auto* s = g->GetComponent<SandModel>();
  s->Init(25, SandData::SandType::Dewlet);
  EXPECT_EQ(s->CurrentSandState(), 1);
  // Takes the starting position before the carrier moves; without it the next call would be the
  // first measure and wear nothing.
  s->CutDurability();
  // The grain does not move relative to its carrier, so the 5 units count only if wear is measured
  // in world space.
  carrier->transform()->SetPosition({2, 4, 0});  // 5 units
  s->CutDurability();
  EXPECT_FLOAT_EQ(s->durability(), 20);
}

TEST_F(SandModelTest, TiltPushScalesWithTheSizeAndStopsOnceGone) {
  struct Case {
    float durability;
    float factor;
  };
  // Both durabilities are settled after Init (80 big, 20 medium), so the size step inside MoveSand
  // does not change the factor under test.
  const Case cases[] = {{80, 6}, {20, 8}};
  for (const Case& c : cases) {
    SandModel* s = Make(c.durability, SandData::SandType::Nomal, true);
    ASSERT_TRUE(s->rigidbody);
    const float mass = s->rigidbody->mass();
    s->MoveSand({0.1f, -0.05f});
    // The push acts as an impulse on a grain at rest: velocity is tilt times factor over mass, 0.6
    // / mass for the big grain and 0.8 / mass for the medium one.
    EXPECT_NEAR(s->rigidbody->velocity().x, 0.1f * c.factor / mass, 1e-4f);
    EXPECT_NEAR(s->rigidbody->velocity().y, -0.05f * c.factor / mass, 1e-4f);
    // Removed at once, because the next case's grain is made at the same default position.
    engine::Object::DestroyImmediate(s->gameObject());
  }
  SandModel* gone = Make(-5, SandData::SandType::Nomal, true);
  gone->ChangeSand();  // small
  gone->MoveSand({1, 1});  // vanishes in this call's step and is not pushed
  EXPECT_EQ(gone->CurrentSandState(), -1);
  EXPECT_EQ(gone->rigidbody->velocity(), engine::Vector2::zero());
}

TEST_F(SandModelTest, LooseGrainsGetADragOfThreeToSixAndThePicturesOfTheirType) {
  // One grain could show only one of the allowed drags, so twenty are made, with the two types
  // taking turns.
  for (int i = 0; i < 20; ++i) {
    SandModel* s = Make(60, i % 2 ? SandData::SandType::Stage : SandData::SandType::Nomal, true);
    const float drag = s->rigidbody->drag();
    EXPECT_TRUE(drag == 3 || drag == 4 || drag == 5 || drag == 6) << drag;
    EXPECT_TRUE(s->bigSandImage->sprite());
    EXPECT_TRUE(s->mediumSandImage->sprite());
    EXPECT_TRUE(s->smallSandImage->sprite());
    // The array is indexed by state number, so 2 must be the big object and 0 the small one.
    EXPECT_EQ(s->sands[2], s->bigSand);
    EXPECT_EQ(s->sands[0], s->smallSand);
  }
}

TEST_F(SandModelTest, FadeTakesTheCurrentSizeToClearInASecond) {
  SandModel* s = Make(20);  // medium
  s->OnDisappearStart();
  app.RunFor(0.5f);
  EXPECT_GT(s->mediumSandImage->color().a, 0.0f);
  // 1.1 s in all, a little over the one-second fade, so frame rounding cannot leave a trace of
  // alpha.
  app.RunFor(0.6f);
  EXPECT_FLOAT_EQ(s->mediumSandImage->color().a, 0.0f);
  // Only the image of the current size fades; the big one keeps its full alpha.
  EXPECT_FLOAT_EQ(s->bigSandImage->color().a, 1.0f);
}

}  // namespace
