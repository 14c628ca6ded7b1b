// The fixed rules of the round: random placement, the sand tables, tilt sampling and its limits,
// the fall impulse, the catch lists and the fitting of the field to the screen.
#include <cmath>
#include <vector>

#include "CollectFixture.h"
#include "engine/core/Debug.h"
#include "engine/core/Random.h"
#include "engine/input/Input.h"
#include "engine/input/ScriptedInput.h"
#include "game/collect/CollectDewlet.h"
#include "game/collect/CollectDewletManager.h"
#include "game/collect/CollectSpriteScaler.h"
#include "game/collect/DewletDeffine.h"
#include "game/collect/DewletMath.h"
#include "game/collect/GyroSystem.h"
#include "game/collect/SandData.h"

using namespace collecttest;
using engine::Vector2;

namespace {

TEST(DewletMathTest, PointsCoverTheDiscEvenly) {
  engine::Random::InitState(7);
  // With this many samples the share in the inner disc has a standard deviation of about 0.0035,
  // so the margin of 0.02 below is more than five of them.
  const int n = 20000;
  int innerHalf = 0;
  for (int i = 0; i < n; ++i) {
    // A centre away from the origin shows that the offset is added on both axes.
    engine::Vector3 p = DewletMath::GetCircleRandomPosition(3.0f, {1, -2});
    const float d = Vector2::Distance(p.xy(), {1, -2});
    ASSERT_LE(d, 3.0f + 1e-4f);
    EXPECT_EQ(p.z, 0.0f);
    innerHalf += d < 3.0f / std::sqrt(2.0f) ? 1 : 0;
  }
  // Uniform over the area: half the points lie within radius R/√2 (a uniform radius would put
  // about 71 % there).
  EXPECT_NEAR(static_cast<double>(innerHalf) / n, 0.5, 0.02);
}

// Placement draws on nothing but the shared generator, so seeding it fixes the layout of a round.
TEST(DewletMathTest, SameSeedSamePoints) {
  engine::Random::InitState(99);
  engine::Vector3 a = DewletMath::GetCircleRandomPosition(0.7f, {0, 0});
  engine::Random::InitState(99);
  engine::Vector3 b = DewletMath::GetCircleRandomPosition(0.7f, {0, 0});
  EXPECT_EQ(a, b);
}

TEST(SandDataTest, TablesByRarityWithGuardedIndex) {
  struct Case {
    int rarity;
    int extra;
    float min, max;
    bool logged;
  };
  // The tables cover rarities 0 to 5. An index past the end takes the last entry and a negative
  // one the first, each with a warning: 9 reads as 5 and -1 as 0.
  const Case cases[] = {{0, 2, 0, 0, false},   {1, 2, 1, 21, false},  {2, 3, 20, 40, false}, {3, 4, 40, 60, false},
                        {4, 5, 50, 70, false}, {5, 5, 60, 80, false}, {9, 5, 60, 80, true},  {-1, 2, 0, 0, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.rarity);
    // A new capture for each case, so a warning from one rarity is not counted for the next.
    engine::LogCapture log;
    EXPECT_EQ(SandData::ExtraSandNum(c.rarity), c.extra);
    EXPECT_EQ(DewletDeffine::RarityDurability(c.rarity).minDurability, c.min);
    EXPECT_EQ(DewletDeffine::RarityDurability(c.rarity).maxDurability, c.max);
    EXPECT_EQ(log.Count(engine::LogLevel::Warning, "配列外参照です") > 0, c.logged);
  }
}

TEST(SandDataTest, DragIsAWholeNumberFromThreeToSix) {
  engine::Random::InitState(3);
  std::vector<int> seen(10, 0);
  for (int i = 0; i < 2000; ++i) {
    int d = SandData::RandomDrag();
    ASSERT_GE(d, 3);
    ASSERT_LE(d, 6);
    ++seen[static_cast<size_t>(d)];
  }
  // Both ends of the range must turn up, which catches a draw that leaves out its upper bound.
  for (int d = 3; d <= 6; ++d) EXPECT_GT(seen[static_cast<size_t>(d)], 0) << d;
}

TEST_F(CollectTest, RarityComesFromTheMasterDataAndUnknownSpeciesAreLogged) {
  {
    // This capture ends with its block, so the error from the empty cache stays out of the count
    // at the end of the test.
    engine::LogCapture log;
    EXPECT_EQ(DewletDeffine::Rarity(5), DewletDeffine::FallbackRare) << "no master data yet";
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 1);
  }
  // An empty round is enough here, because the species table is cached with it.
  CacheRound({});
  EXPECT_EQ(DewletDeffine::Rarity(3), 3);
  EXPECT_EQ(DewletDeffine::Rarity(7), 5);
  engine::LogCapture log;
  EXPECT_EQ(DewletDeffine::Rarity(999), DewletDeffine::FallbackRare);
  EXPECT_EQ(log.Count(engine::LogLevel::Error, "配列外参照です"), 1);
}

TEST_F(CollectTest, GyroScalesTheAccelerationAndSwitchesTheGyroscopeOn) {
  engine::Input::Scripted().SetAcceleration({0.4f, -0.8f, -0.2f});
  app.Step(1.0f / 60);
  // Switched off first, so that finding it on afterwards proves the constructor did it.
  engine::Input::SetGyroEnabled(false);
  GyroSystem gyro;
  EXPECT_TRUE(engine::Input::gyroEnabled());
  engine::Vector3 a = gyro.CalcAcceleration();
  // Each axis is a quarter of the scripted value: 0.4 becomes 0.1.
  EXPECT_FLOAT_EQ(a.x, 0.1f);
  EXPECT_FLOAT_EQ(a.y, -0.2f);
  EXPECT_FLOAT_EQ(a.z, -0.05f);
  EXPECT_EQ(gyro.nowAcceleration, a);
}

TEST(GyroSystemTest, ShakeLimitIsExclusive) {
  struct Case {
    Vector2 v;
    bool over;
  };
  // The length of the vector counts, not its axes: (0.13, 0.13) is about 0.184 long and over the
  // limit, though each axis is below 0.17. A length of 0.17 itself is still allowed.
  const Case cases[] = {{{0.17f, 0}, false},  {{0, -0.17f}, false}, {{0.1f, 0.1f}, false},
                        {{0.1701f, 0}, true}, {{0.13f, 0.13f}, true}, {{-0.5f, 0.2f}, true}};
  for (const Case& c : cases) EXPECT_EQ(GyroSystem::IsOverShake(c.v), c.over) << c.v.x << ", " << c.v.y;
}

TEST_F(CollectTest, LevelMeansAttitudeXAndYStrictlyWithinATenth) {
  GyroSystem gyro;
  struct Case {
    engine::Quaternion q;
    bool level;
  };
  // Turning the phone flat on a table changes z and w, which are ignored, so z = 0.9 is still
  // level. Exactly 0.1 on x or y is not.
  const Case cases[] = {
      {{0, 0, 0, 1}, true},         {{0.099f, -0.099f, 0.5f, 0.86f}, true}, {{0.1f, 0, 0, 0.995f}, false},
      {{0, -0.1f, 0, 0.995f}, false}, {{-0.2f, 0, 0, 0.98f}, false},        {{0, 0, 0.9f, 0.43f}, true},
  };
  for (const Case& c : cases) {
    engine::Input::Scripted().SetAttitude(c.q);
    app.Step(1.0f / 60);
    EXPECT_EQ(gyro.IsHorizontal(), c.level) << c.q.x << ", " << c.q.y;
  }
  // A phone leaning 0.5 g (30°) is not level; lying flat it is.
  engine::Input::Scripted().SetTilt({0.5f, 0});
  app.Step(1.0f / 60);
  // A quaternion holds the sine of half the angle, so a lean of 30° gives about 0.26, well over
  // 0.1.
  EXPECT_FALSE(gyro.IsHorizontal());
  engine::Input::Scripted().SetTilt({0, 0});
  app.Step(1.0f / 60);
  EXPECT_TRUE(gyro.IsHorizontal());
}

TEST(CollectDewletRulesTest, DropWayWorkedValues) {
  struct Case {
    Vector2 g;
    Vector2 drop;
  };
  // way = g × 8, then the x step, then the y step.
  const Case cases[] = {
      {{0.2f, 0.1f}, {0.3f, 0.15f}},      // (1.6, 0.8) → (0.1, 0.05) → ×3
      {{0.02f, 0.2f}, {0.01f, 0.1f}},     // (0.16, 1.6) → (0.1, 1.0) → (0.01, 0.1)
      {{-0.2f, -0.1f}, {-0.3f, -0.15f}},  // signs kept
      {{0.005f, 0.005f}, {0.1f, 0.1f}},   // (0.04, 0.04) → (0.12, 0.12) → y held to 0.1
      {{0.001f, 0.002f}, {0.072f, 0.144f}},  // both steps small: tripled twice
  };
  for (const Case& c : cases) {
    Vector2 d = CollectDewlet::DropWay(c.g * CollectDewlet::GyroMoveRate);
    EXPECT_NEAR(d.x, c.drop.x, 1e-5f) << c.g.x << ", " << c.g.y;
    EXPECT_NEAR(d.y, c.drop.y, 1e-5f) << c.g.x << ", " << c.g.y;
  }
}

TEST(CollectDewletRulesTest, OutwardOnlyWhenBothAxesPointAway) {
  struct Case {
    Vector2 at, way;
    bool outward;
  };
  // Position and push must have the same sign on x and on y. A zero on either axis, in either
  // vector, counts as not outward, so a Dewlet sitting exactly on an axis is held.
  const Case cases[] = {{{2, 1}, {1, 1}, true},    {{-2, 1}, {-1, 0.5f}, true}, {{2, -1}, {1, 1}, false},
                        {{0, 2.5f}, {0.3f, 1}, false}, {{2.5f, 0}, {1, 0}, false}, {{2, 1}, {0, 1}, false},
                        {{-1, -2}, {-0.1f, -3}, true}};
  for (const Case& c : cases)
    EXPECT_EQ(CollectDewlet::IsOutward(c.at, c.way), c.outward) << c.at.x << "," << c.at.y;
}

TEST(CollectDewletManagerRulesTest, CatchListsKeepRoundOrderAndRepeats) {
  using S = DewletDeffine::DewletState;
  // Each entry is the species, its state and whether it was found. A catch needs both the NOMAL
  // state and the find; everything else goes to the second list.
  std::vector<CollectDewletManager::Outcome> outcomes = {
      {4, S::NOMAL, true},    // caught
      {2, S::DROPED, false},  // lost
      {4, S::NOMAL, true},    // the same species again: listed again
      {9, S::NOMAL, false},   // still hidden
      {3, S::DROPING, true},  // found in the tick its fall began: not caught
      {1, S::NOMAL, true},
  };
  // The lists start with a stray 77 to show that SplitCatch replaces their contents instead of
  // adding to them.
  std::vector<int> obtain = {77}, notObtained = {77};
  CollectDewletManager::SplitCatch(outcomes, obtain, notObtained);
  EXPECT_EQ(obtain, (std::vector<int>{4, 4, 1}));
  EXPECT_EQ(notObtained, (std::vector<int>{2, 9, 3}));
  // An empty round has to clear both lists as well, or the last result would remain.
  CollectDewletManager::SplitCatch({}, obtain, notObtained);
  EXPECT_TRUE(obtain.empty());
  EXPECT_TRUE(notObtained.empty());
}

TEST(CollectSpriteScalerTest, FieldShrinksOnlyOnRelativelyTallerScreens) {
  struct Case {
    int w, h;
    float scale;
  };
  // The scale is the screen's aspect ratio over that of 1334 × 750, held to at most 1: 1024 / 768
  // = 1.3333, divided by 1.7787, gives 0.7496. Wider screens keep 1, and so does a screen of size
  // zero, where the ratio has no value.
  const Case cases[] = {{1334, 750, 1.0f}, {1024, 768, 0.74963f}, {1600, 1200, 0.74963f}, {2000, 1000, 1.0f},
                        {2436, 1125, 1.0f}, {750, 1334, 0.31609f}, {0, 0, 1.0f}};
  for (const Case& c : cases) EXPECT_NEAR(CollectSpriteScaler::ScaleFor(c.w, c.h), c.scale, 1e-4f) << c.w << "x" << c.h;
}

}  // namespace
