// A whole visit as a player makes it, drawn off-screen: log in, own every species, pick three
// favourites on the server, open Home, take the rewards, and touch each creature once its talk
// sign shows. The frames that show the screen's states are kept as PNG files (in the folder
// DEWLETS_HOME_SHOTS names, else a scratch folder) for people to look at.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <set>

#include "HomeFixture.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/data/Cache.h"
#include "game/data/PrefsData.h"
#include "game/data/PrefsDeffine.h"
#include "game/home/HomeBackGroundManager.h"
#include "game/home/HomeDewlet.h"
#include "game/home/HomeDewletManager.h"
#include "game/home/RewardDialog.h"

namespace hometest {
namespace {

using Home::HomeDewlet;
using State = HomeDewlet::DewletState;

std::filesystem::path ShotFolder(const std::filesystem::path& scratch) {
  if (const char* env = std::getenv("DEWLETS_HOME_SHOTS"); env && *env) {
    std::filesystem::create_directories(env);
    return env;
  }
  return scratch;
}

TEST_F(HomeTest, AVisitWithThreeFavouritesTakesTheRewardsAndTalksWithEachCreature) {
  if (!EnableDrawing()) GTEST_SKIP() << "no off-screen display";
  const std::filesystem::path shots = ShotFolder(dir_);
  Login();
  OwnFirst(53);
  SetFavorites({12, 27, 41});
  LoadHome();
  Manager()->wordProbability = 9999;
  Manager()->emotionProbability = 9999;
  Step(HomeBackGroundManager::CheckWaitTime + 0.5f);

  // Six rewards, one after another.
  ASSERT_TRUE(Reward()->IsShow());
  EXPECT_TRUE(Screenshot((shots / "home_reward_dialog.png").string()));
  for (int level = 1; level <= 6; ++level) {
    for (int i = 0; i < 10 * 60 && !(Reward()->IsShow() && Reward()->closeButton->IsInteractable()); ++i)
      Step(1.0f / 60.0f);
    ASSERT_TRUE(Reward()->IsShow()) << "level " << level;
    EXPECT_EQ(Background()->showDate().updateState, level);
    Press(Reward()->closeButton.Get());
    Step(0.3f);
  }
  for (int i = 0; i < 10 * 60 && Background()->IsBlocking(); ++i) Step(1.0f / 60.0f);
  EXPECT_FALSE(Background()->IsBlocking());
  EXPECT_EQ(PrefsData::LoadIntData(PrefsDeffine::COLLECTION_RATE_STATE), 6);

  // One creature talking while the other two swim, and a turn half way.
  const auto dewlets = Dewlets();
  ASSERT_EQ(dewlets.size(), 3u);
  bool talkingShot = false, turnShot = false;
  for (int f = 0; f < 180 * 60 && !(talkingShot && turnShot); ++f) {
    Step(1.0f / 60.0f);
    for (HomeDewlet* d : dewlets)
      if (d->isReception()) Tap(d);
    int talking = 0, swimming = 0;
    for (HomeDewlet* d : dewlets) {
      talking += d->isWord() ? 1 : 0;
      swimming += d->state() == State::MOVE && !d->IsTurning() ? 1 : 0;
    }
    if (!talkingShot && talking == 1 && swimming == 2) {
      talkingShot = Screenshot((shots / "home_three_favourites.png").string());
    }
    for (HomeDewlet* d : dewlets) {
      const float yaw = d->dewletRect->transform()->localEulerAngles().y;
      if (!turnShot && d->IsTurning() && yaw > 55 && yaw < 80) turnShot = Screenshot((shots / "home_turn.png").string());
    }
  }
  EXPECT_TRUE(talkingShot);
  EXPECT_TRUE(turnShot);

  // Each creature, touched after its sign, says one of its own species' lines.
  for (HomeDewlet* d : dewlets) {
    std::set<std::string> lines;
    for (const m_talk& t : Cache::MasterData()->masterTalks().at(d->DewletId())) lines.insert(t.text);
    int f = 0;
    while (f++ < 120 * 60 && !(d->state() == State::WAIT && d->isReception() && !d->isWord())) Step(1.0f / 60.0f);
    ASSERT_TRUE(d->isReception());
    Tap(d);
    ASSERT_TRUE(d->isWord());
    EXPECT_TRUE(lines.contains(d->wordText->text()));
  }
}

TEST_F(HomeTest, ANewPlayersVisitIsDrawnWithItsHint) {
  if (!EnableDrawing()) GTEST_SKIP() << "no off-screen display";
  const std::filesystem::path shots = ShotFolder(dir_);
  Login();
  OpenHome();
  Step(3);
  EXPECT_TRUE(Screenshot((shots / "home_new_player.png").string()));
  OpenHome(true);
  Step(2);
  EXPECT_TRUE(Screenshot((shots / "home_tutorial.png").string()));
}

}  // namespace
}  // namespace hometest
