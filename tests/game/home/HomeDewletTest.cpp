// The favourite Dewlets in the aquarium, on the real scene "Home" with the player's records from
// the game server: which creatures appear where, how they share the spots, which way they face,
// their emotion bubbles, and when and what they say.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <set>

#include "HomeFixture.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/data/Cache.h"
#include "game/home/HomeDewlet.h"
#include "game/home/HomeDewletManager.h"
#include "game/home/HomeScene.h"
#include "game/menus/DialogLook.h"
#include "game/sound/SoundData.h"

namespace hometest {
namespace {

using Home::HomeDewlet;
using State = HomeDewlet::DewletState;

bool Shown(const engine::Ref<engine::Image>& image) { return image && image->isActiveAndEnabled(); }

std::set<std::string> LinesOf(int charaId) {
  std::set<std::string> out;
  for (const m_talk& t : Cache::MasterData()->masterTalks().at(charaId)) out.insert(t.text);
  return out;
}

TEST_F(HomeTest, ThreeFavouritesSwimInSlotOrderAndNeverShareASpot) {
  Login();
  Own({2, 5, 8, 13});
  SetFavorites({8, 2, 13});
  OpenHome();

  const auto dewlets = Dewlets();
  ASSERT_EQ(dewlets.size(), 3u);
  EXPECT_EQ(dewlets[0]->DewletId(), 8);
  EXPECT_EQ(dewlets[1]->DewletId(), 2);
  EXPECT_EQ(dewlets[2]->DewletId(), 13);
  EXPECT_EQ(dewlets[0]->dewletType(), Cache::MasterData()->masterCharas().at(8).chara_type);
  EXPECT_EQ(dewlets[2]->wordsTexts().size(), Cache::MasterData()->masterTalks().at(13).size());
  EXPECT_EQ(dewlets[1]->emotionSprites().size(), 4u);

  // Two minutes of swimming, checked every frame.
  Home::HomeDewletManager* m = Manager();
  int turns = 0;
  for (int frame = 0; frame < 120 * 60; ++frame) {
    Step(1.0f / 60.0f);
    ASSERT_EQ(m->openSpots().size() + m->closeSpots().size(), HomeScene::Spots.size());
    std::set<int> targets;
    for (size_t i = 0; i < dewlets.size(); ++i) {
      HomeDewlet* d = dewlets[i];
      if (!d->IsMove()) continue;
      ASSERT_TRUE(d->moveData().targetSpot);
      const int id = d->moveData().targetSpot->id;
      EXPECT_TRUE(targets.insert(id).second) << "two creatures head for spot " << id;
      EXPECT_TRUE(std::any_of(m->closeSpots().begin(), m->closeSpots().end(), [&](auto& s) { return s.id == id; }));
      if (d->state() == State::MOVE) {
        const float dx = d->moveData().targetSpot->position.x - d->parentRect->localPosition().x;
        // Facing the way it swims: once its turn is over, the body faces the target's side.
        if (!d->IsTurning() && std::fabs(dx) > 0.5f) {
          EXPECT_EQ(d->direction(), dx > 0 ? HomeDewlet::Direction::RIGHT : HomeDewlet::Direction::LEFT);
        }
        if (d->IsTurning()) ++turns;
        EXPECT_FALSE(Shown(d->receptSprite));
      }
      if (Shown(d->emotionSprite)) {
        EXPECT_EQ(d->state(), State::MOVE) << "an emotion bubble only on the way";
      }
      // The body rests facing exactly one side; edge-on only inside a turn.
      if (!d->IsTurning()) {
        const float yaw = d->dewletRect->transform()->localEulerAngles().y;
        EXPECT_NEAR(yaw, d->direction() == HomeDewlet::Direction::RIGHT ? 180.0f : 0.0f, 0.01f);
      }
    }
    // A resting creature stays on its spot; bobbing only moves its picture.
    for (HomeDewlet* d : dewlets) {
      const float y = d->dewletSprite->transform()->localPosition().y;
      EXPECT_GE(y, -0.01f);
      EXPECT_LE(y, HomeDewlet::JUMP_HEIGHT_MAX + 0.01f);
    }
  }
  EXPECT_GT(turns, 0) << "nobody turned in two minutes";
}

TEST_F(HomeTest, AFavouriteWithGapsMakesOneCreaturePerFilledSlotAtDistinctSpots) {
  Login();
  Own({4, 9});
  StoreFavoriteSlots({4, 0, 9, 0, 0});
  LoadHome();
  Step(1.0f / 60.0f);
  const auto dewlets = Dewlets();
  ASSERT_EQ(dewlets.size(), 2u);
  EXPECT_EQ(dewlets[0]->DewletId(), 4);
  EXPECT_EQ(dewlets[1]->DewletId(), 9);
  // Created on two different origin spots (one frame of swimming moves them a pixel at most).
  std::set<std::pair<int, int>> at;
  for (HomeDewlet* d : dewlets) {
    const engine::Vector3 p = d->parentRect->localPosition();
    at.insert({static_cast<int>(std::lround(p.x / 10)), static_cast<int>(std::lround(p.y / 10))});
  }
  EXPECT_EQ(at.size(), 2u);
}

TEST_F(HomeTest, ANewPlayerSeesTheHintToThePictureBookAndNoCreature) {
  Login();
  OpenHome();
  EXPECT_TRUE(Dewlets().empty());
  EXPECT_EQ(Manager()->openSpots().size(), HomeScene::Spots.size());
  Step(5);
  EXPECT_TRUE(Manager()->closeSpots().empty()) << "no creature, so no spot is ever taken";
  engine::GameObject* hint = engine::GameObject::Find("NewPlayerHint");
  ASSERT_NE(hint, nullptr);
  EXPECT_TRUE(hint->activeInHierarchy());
  EXPECT_TRUE(Played(SoundData::BGM_HOME));
}

TEST_F(HomeTest, TheHintStaysAwayOnceAFavouriteSwims) {
  Login();
  Own({3});
  SetFavorites({3});
  OpenHome();
  EXPECT_EQ(engine::GameObject::Find("NewPlayerHint"), nullptr);
  EXPECT_EQ(Dewlets().size(), 1u);
}

// Waits until `d` rests with its talk sign up.
bool WaitForSign(HomeDewlet* d, const std::function<void(float)>& step) {
  for (int i = 0; i < 60 * 60; ++i) {
    if (d->state() == State::WAIT && d->isReception()) return true;
    step(1.0f / 60.0f);
  }
  return false;
}

TEST_F(HomeTest, ACreatureTalksOnlyAfterItsSignAndOnlyLinesOfItsOwnSpecies) {
  Login();
  Own({1, 20, 33});
  SetFavorites({1, 20, 33});
  LoadHome();
  Manager()->wordProbability = 9999;  // every stay raises the sign
  Step(0.1f);
  const auto dewlets = Dewlets();
  ASSERT_EQ(dewlets.size(), 3u);
  auto step = [this](float s) { Step(s); };

  for (HomeDewlet* d : dewlets) {
    // A touch while swimming only plays the touch cue.
    for (int i = 0; i < 600 && d->state() != State::MOVE; ++i) Step(1.0f / 60.0f);
    ASSERT_EQ(d->state(), State::MOVE);
    ForgetSounds();
    Tap(d);
    EXPECT_TRUE(Played(SoundData::SE_TOUCH));
    EXPECT_FALSE(d->isWord());

    ASSERT_TRUE(WaitForSign(d, step));
    EXPECT_TRUE(Shown(d->receptSprite));
    Tap(d);
    EXPECT_TRUE(d->isWord());
    EXPECT_FALSE(d->isReception());
    EXPECT_FALSE(Shown(d->receptSprite));
    EXPECT_TRUE(Shown(d->speechSprite));
    EXPECT_TRUE(LinesOf(d->DewletId()).contains(d->wordText->text())) << d->wordText->text();
    // The line stays six seconds, and the creature rests until it has gone.
    Step(HomeDewlet::WORD_SECONDS - 0.2f);
    EXPECT_TRUE(d->isWord());
    EXPECT_EQ(d->state(), State::WAIT);
    Step(0.4f);
    EXPECT_FALSE(d->isWord());
    EXPECT_FALSE(Shown(d->speechSprite));
  }
}

TEST_F(HomeTest, ALineSaidLateHoldsTheCreatureUntilSixSecondsAfterItsPlannedStay) {
  Login();
  Own({6});
  SetFavorites({6});
  LoadHome();
  Manager()->wordProbability = 9999;
  Step(0.1f);
  HomeDewlet* d = Dewlets().at(0);
  auto step = [this](float s) { Step(s); };
  ASSERT_TRUE(WaitForSign(d, step));
  const float stay = d->moveData().stayTime;
  // Answer the sign just before the stay runs out.
  Step(stay - 1.0f);
  ASSERT_EQ(d->state(), State::WAIT);
  Tap(d);
  ASSERT_TRUE(d->isWord());
  Step(1.0f + HomeDewlet::WORD_SECONDS - 0.3f);  // past the planned end, inside the extra six seconds
  EXPECT_EQ(d->state(), State::WAIT);
  Step(0.5f);
  EXPECT_NE(d->state(), State::WAIT);
}

TEST_F(HomeTest, AnUnansweredSignGoesAtTheEndOfTheStay) {
  Login();
  Own({7});
  SetFavorites({7});
  LoadHome();
  Manager()->wordProbability = 9999;
  Step(0.1f);
  HomeDewlet* d = Dewlets().at(0);
  auto step = [this](float s) { Step(s); };
  ASSERT_TRUE(WaitForSign(d, step));
  EXPECT_TRUE(Played(SoundData::SE_TALK));
  Step(d->moveData().stayTime + 0.1f);
  EXPECT_FALSE(d->isReception());
  EXPECT_FALSE(Shown(d->receptSprite));
}

// The spot rules on a manager of its own, with as many spots as creatures.
TEST_F(HomeTest, WithAsManySpotsAsCreaturesEveryoneRestsForGood) {
  Login();
  Own({1, 2, 3});
  SetFavorites({1, 2, 3});
  engine::Canvas* canvas = DialogLook::CreateCanvas("Canvas", 0);
  engine::RectTransform* area = DialogLook::CreateStretched("Water", canvas->transform());
  auto* m = area->gameObject()->AddComponent<Home::HomeDewletManager>();
  m->dewletTemplate = HomeScene::DewletTemplate();
  for (int i = 0; i < 3; ++i)
    m->originSpots.emplace_back(DialogLook::CreateRect("S" + std::to_string(i), area, {-300.0f + 300.0f * i, 0}, {10, 10}));
  m->InitDewlet();
  ASSERT_EQ(m->homeDewlets().size(), 3u);
  for (int f = 0; f < 60 * 60; ++f) {
    m->DewletUpdate();
    Step(1.0f / 60.0f);
  }
  EXPECT_TRUE(m->openSpots().empty());
  EXPECT_EQ(m->closeSpots().size(), 3u);
  for (const auto& d : m->homeDewlets()) {
    // Idle at its spot: the spot is freed only by a next trip, and a trip needs an open spot.
    EXPECT_FALSE(d->IsMove());
    EXPECT_EQ(d->state(), State::NONE);
  }
}

TEST_F(HomeTest, ATripLastsItsDistanceOverTheSwimmingSpeed) {
  Login();
  Own({1});
  SetFavorites({1});
  engine::Canvas* canvas = DialogLook::CreateCanvas("Canvas", 0);
  engine::RectTransform* area = DialogLook::CreateStretched("Water", canvas->transform());
  auto* m = area->gameObject()->AddComponent<Home::HomeDewletManager>();
  m->dewletTemplate = HomeScene::DewletTemplate();
  // Two spots 140 apart: the only creature starts on one of them and swims to one of the two.
  m->originSpots.emplace_back(DialogLook::CreateRect("A", area, {0, 0}, {10, 10}));
  m->originSpots.emplace_back(DialogLook::CreateRect("B", area, {140, 0}, {10, 10}));
  m->InitDewlet();
  HomeDewlet* d = m->homeDewlets().at(0).Get();
  // Send it to the far spot.
  const float startX = d->parentRect->localPosition().x;
  Home::MoveData trip;
  trip.targetSpot = Home::Spot{startX < 70 ? 2 : 1, {startX < 70 ? 140.0f : 0.0f, 0, 0}};
  trip.stayTime = 6;
  d->SetMove(trip, {});
  Step(2.0f - 0.05f);
  EXPECT_EQ(d->state(), State::MOVE);
  Step(0.1f);
  EXPECT_EQ(d->state(), State::WAIT);
  EXPECT_NEAR(d->parentRect->localPosition().x, trip.targetSpot->position.x, 0.01f);
}

TEST_F(HomeTest, AnEmotionDueAfterArrivalIsNeverShown) {
  Login();
  Own({1});
  SetFavorites({1});
  engine::Canvas* canvas = DialogLook::CreateCanvas("Canvas", 0);
  engine::RectTransform* area = DialogLook::CreateStretched("Water", canvas->transform());
  auto* m = area->gameObject()->AddComponent<Home::HomeDewletManager>();
  m->dewletTemplate = HomeScene::DewletTemplate();
  m->originSpots.emplace_back(DialogLook::CreateRect("A", area, {0, 0}, {10, 10}));
  m->InitDewlet();
  HomeDewlet* d = m->homeDewlets().at(0).Get();
  Step(0.1f);
  Home::MoveData trip;
  trip.targetSpot = Home::Spot{1, {70, 0, 0}};  // one second away
  trip.emotionFlag = true;
  trip.emotionWaitTime = 1.5f;
  trip.stayTime = 6;
  d->SetMove(trip, {});
  for (int f = 0; f < 5 * 60; ++f) {
    Step(1.0f / 60.0f);
    ASSERT_FALSE(Shown(d->emotionSprite));
  }
  // A delay inside the trip does show it, and it goes on arrival.
  trip.targetSpot = Home::Spot{1, {-210, 0, 0}};  // four seconds away
  trip.emotionWaitTime = 1.0f;
  d->SetMove(trip, {});
  Step(1.2f);
  EXPECT_TRUE(Shown(d->emotionSprite));
  Step(3.0f);
  EXPECT_FALSE(Shown(d->emotionSprite));
}

}  // namespace
}  // namespace hometest
