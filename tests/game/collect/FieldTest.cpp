// The sifting field on the physics world: grains and Dewlets pushed by the tilt every third frame,
// covering grains worn by the distance their Dewlet travels, finds, falls and the start checks.
#include <cmath>
#include <vector>

#include "CollectFixture.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/SpriteRenderer.h"
#include "game/collect/CollectDewlet.h"
#include "game/collect/CollectDewletManager.h"
#include "game/collect/CollectField.h"
#include "game/collect/GyroSystem.h"
#include "game/collect/SandManager.h"
#include "game/collect/SandModel.h"

using namespace collecttest;
using engine::Vector2;
using State = DewletDeffine::DewletState;

namespace {

// Builds a real field and drives it by hand. Round must run before the other helpers, since they
// reach into the parts it builds; Tilt then plays the part of the round's own update loop. Finds
// and falls are counted per Dewlet, and the end of the round is counted on its own.
class FieldTest : public CollectTest {
 protected:
  // Caches a round of `ids`, builds the field and sets the Dewlets and grains up.
  void Round(const std::vector<int>& ids) {
    // A fixed seed makes positions, durabilities and drags repeat from run to run, which the tests
    // with time limits lean on.
    engine::Random::InitState(1234);
    CacheRound(ids);
    parts = CollectField::Build(nullptr);
    // Sized before the callbacks are made, because each callback writes to the slot of its own
    // index.
    found.assign(ids.size(), 0);
    dropped.assign(ids.size(), 0);
    std::vector<std::function<void()>> onFound, onDrop;
    for (size_t i = 0; i < ids.size(); ++i) {
      // The index is captured by value, so each callback keeps its own slot after the loop has
      // moved on.
      onFound.push_back([this, i] { ++found[i]; });
      onDrop.push_back([this, i] { ++dropped[i]; });
    }
    parts.dewletManager->Initialize([this] { ++ends; }, onFound, onDrop);
    parts.sandManager->Init([] {});
  }
  CollectDewlet* Dewlet(size_t i) { return parts.dewletManager->collectDewlets()[i].Get(); }
  // Frames of 1/60 s with a tilt tick every third frame, as the round does.
  void Tilt(Vector2 g, float seconds, const std::function<void()>& perTick = {}) {
    // Rounding matters for short spans: 0.05 s × 60 must give 3 frames, and a product just under 3
    // would be cut to 2.
    const int frames = static_cast<int>(std::lround(seconds * 60));
    for (int f = 0; f < frames; ++f) {
      app.Step(1.0f / 60);
      // The frame counter carries on between calls, so any three frames in a row hold exactly one
      // tick. That makes Tilt(g, 0.05f) a single push, wherever the count stands.
      if (++frame % 3 == 0) {
        parts.sandManager->UpdateSands(g);
        parts.dewletManager->GyroMove(g);
        if (perTick) perTick();
      }
    }
  }
  // Puts Dewlet i at `p` (its grains ride along) and lets the world take the move.
  void Place(size_t i, Vector2 p) {
    Dewlet(i)->transform()->SetPosition(p);
    // Speed left from earlier pushes would carry the Dewlet away from the chosen spot.
    Dewlet(i)->rigidbody->SetVelocity({});
    app.Step(1.0f / 60);
  }
  // Keeps every loose grain out of the way of a test about one Dewlet and the rim.
  void ParkSand() {
    // The grains are switched off rather than destroyed, so the manager's list keeps its entries.
    for (auto& s : parts.sandManager->sands()) s->gameObject()->SetActive(false);
  }
  // Keeps the order of the Dewlet's own list, so entry k can be compared before and after a run.
  std::vector<SandModel*> Covering(size_t i) {
    std::vector<SandModel*> out;
    for (auto& s : Dewlet(i)->sands) out.push_back(s.Get());
    return out;
  }

  CollectField::Parts parts;
  std::vector<int> found, dropped;
  int ends = 0;
  int frame = 0;
};

TEST_F(FieldTest, LooseGrainCountsFollowTheRaritiesOfTheRound) {
  struct Case {
    std::vector<int> ids;
    int nomal;
  };
  // Five loose grains plus an extra number for each Dewlet by rarity. Species 7 and 5 both have
  // rarity 5 and add 5 each: 5 + 15 = 20. Rarities 1, 2 and 3 add 2 + 3 + 4, giving 14, and
  // species 6 of rarity 1 gives 5 + 2 = 7.
  const Case cases[] = {{{}, 5}, {{7, 7, 5}, 20}, {{1, 2, 3}, 14}, {{6}, 7}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.ids.size());
    Round(c.ids);
    int nomal = 0, stage = 0;
    for (auto& s : parts.sandManager->sands()) {
      ASSERT_TRUE(s);
      ASSERT_TRUE(s->rigidbody) << "loose grains have bodies";
      (s->sandType() == SandData::SandType::Stage ? stage : nomal) += 1;
      EXPECT_GE(s->durability(), SandManager::MIN_DURABILITY);
      EXPECT_LE(s->durability(), SandManager::MAX_DURABILITY);
      EXPECT_EQ(s->CurrentSandState(), 2);
      // Grains start within a radius of 3; the small margin allows for float rounding.
      EXPECT_LE(s->transform()->position().magnitude(), 3.0f + 1e-4f);
    }
    EXPECT_EQ(nomal, c.nomal);
    // The number of stage grains stays at 5 whatever the round holds.
    EXPECT_EQ(stage, 5);
    EXPECT_EQ(parts.sandManager->createNomalSand(), c.nomal);
    EXPECT_EQ(parts.dewletManager->collectDewlets().size(), c.ids.size());
    // The next case builds a new field in the same app, so the old roots have to go at once, or
    // two fields would share the world.
    engine::Object::DestroyImmediate(parts.sieve.Get());
    engine::Object::DestroyImmediate(parts.sandManager->gameObject());
    engine::Object::DestroyImmediate(parts.dewletManager->gameObject());
    Cache::Clear();
  }
}

TEST_F(FieldTest, EachDewletRidesUnderSixGrainsAsHardAsItsRarity) {
  Round({1, 7, 3});
  // Durability ranges by rarity, not by id: species 1, 7 and 3 have rarities 1, 5 and 3.
  const float ranges[3][2] = {{1, 21}, {60, 80}, {40, 60}};
  for (size_t i = 0; i < 3; ++i) {
    CollectDewlet* d = Dewlet(i);
    EXPECT_EQ(d->DewletId(), (std::vector<int>{1, 7, 3})[i]);
    EXPECT_EQ(d->dewletState(), State::NOMAL);
    EXPECT_FALSE(d->IsFound());
    EXPECT_TRUE(d->silhouette->gameObject()->activeSelf());
    const float drag = d->rigidbody->drag();
    EXPECT_TRUE(drag >= 3 && drag <= 6 && drag == std::floor(drag)) << drag;
    for (SandModel* s : Covering(i)) {
      ASSERT_NE(s, nullptr);
      EXPECT_EQ(s->sandType(), SandData::SandType::Dewlet);
      EXPECT_FALSE(s->rigidbody) << "covering grains ride without a body";
      EXPECT_EQ(s->gameObject()->GetComponent<engine::Rigidbody2D>(), nullptr);
      EXPECT_TRUE(s->transform()->IsChildOf(d->sandParent.Get()));
      EXPECT_GE(s->durability(), ranges[i][0]);
      EXPECT_LE(s->durability(), ranges[i][1]);
      EXPECT_LE(Vector2::Distance(s->transform()->position().xy(), d->transform()->position().xy()),
                CollectDewlet::Radius + 1e-4f);
    }
  }
}

// The grains ride on the Dewlet, so each of them should lose exactly the length of its path.
// Species 7 has rarity 5, so its grains start at 60 or more and have plenty to lose before they
// wear out.
TEST_F(FieldTest, CoveringGrainsWearByTheDistanceTheirDewletTravels) {
  Round({7});
  std::vector<float> start;
  for (SandModel* s : Covering(0)) start.push_back(s->durability());
  Vector2 last;
  bool first = true;
  float travelled = 0;
  float a = 0;
  for (int turn = 0; turn < 12; ++turn) {
    // Turning the tilt by 1.3 radians every half second keeps the Dewlet moving instead of resting
    // against the rim. Its strength of 0.12 stays under the shake limit, so the hidden Dewlet
    // cannot fall.
    a += 1.3f;
    Tilt({0.12f * std::cos(a), 0.12f * std::sin(a)}, 0.5f, [&] {
      Vector2 here = Dewlet(0)->transform()->position().xy();
      // The first tick only notes the position. Later ones add the straight step from tick to
      // tick; summing every frame could give a longer path than the one the wear is compared with.
      if (!first) travelled += Vector2::Distance(last, here);
      first = false;
      last = here;
    });
  }
  EXPECT_GT(travelled, 3.0f) << "the tilt moves the Dewlet";
  std::vector<SandModel*> cover = Covering(0);
  for (size_t k = 0; k < cover.size(); ++k)
    EXPECT_NEAR(start[k] - cover[k]->durability(), travelled, 1e-3f * travelled) << "grain " << k;
}

TEST_F(FieldTest, DewletIsFoundOnceAllSixGrainsAreGone) {
  Round({1, 7});
  int ticks = 0;
  float a = 0;
  // Half a second is 30 frames and so 10 ticks, which makes the limit of 600 ticks equal to 30 s.
  while (!Dewlet(0)->IsFound() && ticks < 30 * 20) {
    a += 0.9f;
    Tilt({0.125f * std::cos(a), 0.125f * std::sin(a)}, 0.5f);
    ticks += 10;
  }
  ASSERT_TRUE(Dewlet(0)->IsFound()) << "a common Dewlet turns up within 30 s of tilting";
  EXPECT_EQ(Dewlet(0)->sandStatePoint(), CollectDewlet::foundStatePoint);
  for (SandModel* s : Covering(0)) EXPECT_EQ(s->CurrentSandState(), -1);
  EXPECT_FALSE(Dewlet(0)->silhouette->gameObject()->activeSelf());
  EXPECT_EQ(found, (std::vector<int>{1, 0}));
  EXPECT_EQ(ends, 0) << "the rare one is still hidden";
  // Goes on tilting after the find to show that the callback does not fire a second time.
  Tilt({0.1f, 0.0f}, 2.0f);
  EXPECT_EQ(found[0], 1) << "reported once";
  EXPECT_EQ(Dewlet(0)->dewletState(), State::NOMAL) << "found Dewlets stay in the sieve";
}

// Losing a hidden Dewlet takes three things together: contact with the rim, a tilt over the shake
// limit, and a push that points outward on both axes. The first tilt is about 0.11 long and the
// second about 0.23, on either side of the limit of 0.17. Dewlet 1 sits in the opposite corner,
// where the same shake points inward.
TEST_F(FieldTest, HiddenDewletShakenOutwardAtTheRimFallsAndIsLost) {
  Round({7, 7});
  ParkSand();
  Place(0, {1.5f, 1.0f});
  Place(1, {-1.5f, -1.0f});
  // A plain tilt towards the upper right presses Dewlet 0 against the rim without losing it.
  Tilt({0.09f, 0.06f}, 2.0f);
  ASSERT_TRUE(Dewlet(0)->isHitSieve());
  EXPECT_EQ(Dewlet(0)->dewletState(), State::NOMAL);
  // A shake outward: it falls.
  Tilt({0.2f, 0.12f}, 0.05f);
  EXPECT_EQ(Dewlet(0)->dewletState(), State::DROPING);
  EXPECT_FALSE(Dewlet(0)->collider) << "a falling Dewlet collides no more";
  EXPECT_FALSE(Dewlet(0)->isHitSieve());
  EXPECT_EQ(Dewlet(0)->dewletSprite->color().a, 0.0f);
  EXPECT_EQ(Dewlet(1)->dewletState(), State::NOMAL) << "the other Dewlet was not at that rim";
  // The expected push is worked out from the same tilt times 8, the rate at which GyroMove scales
  // it.
  const Vector2 way = CollectDewlet::DropWay(Vector2{0.2f, 0.12f} * 8);
  EXPECT_NEAR(Dewlet(0)->dropWay().x, way.x, 1e-6f);
  EXPECT_NEAR(Dewlet(0)->dropWay().y, way.y, 1e-6f);
  // Brackets the length of the fall: it is still going after these 1.9 s and over within the next
  // 0.2 s.
  Tilt({0.0f, 0.0f}, 1.9f);
  EXPECT_EQ(Dewlet(0)->dewletState(), State::DROPING);
  Tilt({0.0f, 0.0f}, 0.2f);
  EXPECT_EQ(Dewlet(0)->dewletState(), State::DROPED);
  EXPECT_FALSE(Dewlet(0)->gameObject()->activeSelf());
  EXPECT_GT(Dewlet(0)->transform()->position().magnitude(), 2.6f) << "pushed out over the rim";
  EXPECT_EQ(dropped, (std::vector<int>{1, 0})) << "each Dewlet reports in its own slot";
  EXPECT_EQ(ends, 0) << "the second Dewlet is still in play";
  EXPECT_TRUE(parts.dewletManager->ObtainDewlet()->empty());
  // The list of missed Dewlets holds the one still hidden as well as the one that fell.
  EXPECT_EQ(*parts.dewletManager->IsFoundDropDewlets(), (std::vector<int>{7, 7}));
}

// Finds the last float on the allowed side of the limit and the first one beyond it, so a change
// from > to >= in the shake check would fail here.
TEST_F(FieldTest, ShakeOfExactlyTheLimitDoesNotLoseADewlet) {
  Round({7});
  ParkSand();
  Place(0, {1.0f, 1.0f});
  Tilt({0.08f, 0.08f}, 2.0f);
  ASSERT_TRUE(Dewlet(0)->isHitSieve());
  // The largest vector along the diagonal whose length is not above the limit.
  float c = GyroSystem::LimitShakePower / std::sqrt(2.0f);
  while (Vector2{c, c}.magnitude() > GyroSystem::LimitShakePower) c = std::nextafter(c, 0.0f);
  // The loop above steps down until the length fits; this one climbs while the next float still
  // fits. Afterwards c is about 0.1202 and one more step is too long.
  while (Vector2{std::nextafter(c, 1.0f), std::nextafter(c, 1.0f)}.magnitude() <= GyroSystem::LimitShakePower)
    c = std::nextafter(c, 1.0f);
  Tilt({c, c}, 1.0f);
  EXPECT_EQ(Dewlet(0)->dewletState(), State::NOMAL);
  // The contact must still hold, or the next shake could fail to drop the Dewlet for another
  // reason than the limit.
  ASSERT_TRUE(Dewlet(0)->isHitSieve());
  const float over = std::nextafter(c, 1.0f);
  Tilt({over, over}, 0.05f);
  EXPECT_EQ(Dewlet(0)->dewletState(), State::DROPING);
}

// Repeats the conditions of a fall, with rim contact and an outward shake about 0.71 long, on a
// Dewlet that has already been found.
TEST_F(FieldTest, FoundDewletNeverFallsHoweverHardItIsShaken) {
  Round({6});
  float a = 0;
  for (int i = 0; i < 60 && !Dewlet(0)->IsFound(); ++i) {
    a += 0.9f;
    Tilt({0.125f * std::cos(a), 0.125f * std::sin(a)}, 0.5f);
  }
  ASSERT_TRUE(Dewlet(0)->IsFound());
  ASSERT_EQ(ends, 1) << "the only Dewlet was found";
  ParkSand();
  Place(0, {1.2f, 1.2f});
  Tilt({0.5f, 0.5f}, 2.0f);
  EXPECT_TRUE(Dewlet(0)->isHitSieve());
  EXPECT_EQ(Dewlet(0)->dewletState(), State::NOMAL);
  EXPECT_EQ(*parts.dewletManager->ObtainDewlet(), std::vector<int>{6});
}

// One Dewlet is found and the other falls, so the end of the round has to come from the fall.
TEST_F(FieldTest, LastDewletFallingEndsTheRoundWhenItsFallCompletes) {
  Round({6, 7});
  float a = 0;
  for (int i = 0; i < 60 && !Dewlet(0)->IsFound(); ++i) {
    a += 0.9f;
    Tilt({0.125f * std::cos(a), 0.125f * std::sin(a)}, 0.5f);
  }
  ASSERT_TRUE(Dewlet(0)->IsFound());
  ASSERT_FALSE(Dewlet(1)->IsFound());
  EXPECT_EQ(ends, 0);
  ParkSand();
  // The found Dewlet is set on the far side, clear of the one that is about to be pressed to the
  // rim.
  Place(0, {-2.0f, 0.5f});
  Place(1, {1.0f, -1.0f});
  Tilt({0.1f, -0.1f}, 2.0f);
  ASSERT_TRUE(Dewlet(1)->isHitSieve());
  // About 0.28 long and outward on both axes for a Dewlet at the lower right; 0.05 s gives it one
  // tick.
  Tilt({0.2f, -0.2f}, 0.05f);
  ASSERT_EQ(Dewlet(1)->dewletState(), State::DROPING);
  EXPECT_EQ(ends, 0) << "the round ends when the fall is over, not when it starts";
  // Longer than the fall, so the end must have been reported by now.
  Tilt({0, 0}, 2.1f);
  EXPECT_EQ(ends, 1);
  EXPECT_EQ(*parts.dewletManager->ObtainDewlet(), std::vector<int>{6});
  EXPECT_EQ(*parts.dewletManager->IsFoundDropDewlets(), std::vector<int>{7});
}

TEST_F(FieldTest, RimHoldsEveryPieceThroughHardShaking) {
  Round({7, 7, 7});
  float farthest = 0;
  float a = 0;
  for (int i = 0; i < 40; ++i) {
    a += 2.1f;
    // Strong, but along the axes in turn so no hidden Dewlet is shaken outward on both axes.
    Vector2 g = i % 2 ? Vector2{0.25f * std::cos(a), 0} : Vector2{0, 0.25f * std::sin(a)};
    Tilt(g, 0.25f, [&] {
      // The farthest point is taken at every tick, so a piece that slips out and comes back is
      // noticed too.
      for (auto& s : parts.sandManager->sands()) farthest = std::max(farthest, s->transform()->position().magnitude());
      for (auto& d : parts.dewletManager->collectDewlets())
        farthest = std::max(farthest, d->transform()->position().magnitude());
    });
  }
  EXPECT_LT(farthest, 3.0f);
  for (size_t i = 0; i < 3; ++i) EXPECT_EQ(Dewlet(i)->dewletState(), State::NOMAL);
}

// Each check returns true when nothing was out of place. When it returns false it has already put
// things right, so a second call passes.
TEST_F(FieldTest, StartChecksBringPiecesBackOrTakeGrainsAway) {
  Round({3});
  EXPECT_TRUE(parts.sandManager->SandPositionCheck());
  EXPECT_TRUE(parts.dewletManager->DewletPositionCheck());
  SandModel* grain = parts.sandManager->sands()[2].Get();
  // About 3.24 from the centre, just past the radius of 3; the Dewlet below is set 3.5 away.
  grain->transform()->SetPosition({0.5f, -3.2f, 0});
  Dewlet(0)->transform()->SetPosition({3.5f, 0, 0});
  EXPECT_FALSE(parts.sandManager->SandPositionCheck());
  EXPECT_FALSE(grain->gameObject()->activeSelf()) << "a grain that fell out stays out";
  // The grain is also moved back to the origin, so the next check does not count it as outside
  // again.
  EXPECT_EQ(grain->transform()->localPosition(), engine::Vector3::zero());
  EXPECT_FALSE(parts.dewletManager->DewletPositionCheck());
  EXPECT_LE(Dewlet(0)->transform()->localPosition().magnitude(), 3.0f) << "a Dewlet is put back";
  EXPECT_TRUE(Dewlet(0)->gameObject()->activeSelf());
  EXPECT_TRUE(parts.sandManager->SandPositionCheck());
  EXPECT_TRUE(parts.dewletManager->DewletPositionCheck());
}

}  // namespace
