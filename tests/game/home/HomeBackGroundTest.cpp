// The decorations the collection earns, on the real scene "Home" with collections set on the game
// server: the level reached by each collection, the reward dialogs one after another with the
// screen locked meanwhile, and the stored level that keeps a reward from being shown twice.
#include <gtest/gtest.h>

#include "HomeFixture.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "game/data/PrefsData.h"
#include "game/data/PrefsDeffine.h"
#include "game/home/HomeBackGroundManager.h"
#include "game/home/RewardDialog.h"
#include "game/sound/SoundData.h"

namespace hometest {
namespace {

int ShownDecorations(HomeBackGroundManager* bg) {
  int n = 0;
  for (const auto& image : bg->rewards)
    if (image && image->gameObject()->activeSelf()) ++n;
  return n;
}

// Closes every reward dialog as it comes; returns how many there were.
int CloseEveryReward(HomeTest& t, const std::function<void(float)>& step, HomeBackGroundManager* bg) {
  int shown = 0;
  for (int i = 0; i < 60 * 60; ++i) {
    RewardDialog* dialog = t.Reward();
    if (dialog && dialog->IsShow() && dialog->closeButton->IsInteractable()) {
      EXPECT_TRUE(bg->IsBlocking()) << "touches stay off the screen during an award";
      EXPECT_NE(dialog->ShowContent(), nullptr);
      ++shown;
      dialog->closeButton->Press();
      step(0.5f);
    }
    step(1.0f / 60.0f);
    if (!bg->IsBlocking() && i > 4 * 60) break;
  }
  return shown;
}

TEST_F(HomeTest, TheCollectionDecidesTheDecorationsAndEachRewardIsAnnouncedOnce) {
  struct Case {
    int owned;
    int stored;
    int rewards;   // dialogs shown
    int level;     // stored level at the end
  };
  const Case cases[] = {
      {9, 0, 0, 0},   // below ten species nothing happens
      {25, 0, 2, 2},  // two awards in a row
      {15, 3, 0, 3},  // a higher stored level stays, nothing is removed
      {52, 0, 5, 5},
      {53, 0, 6, 6},  // every species: the last decoration
  };
  auto step = [this](float s) { Step(s); };
  for (const Case& c : cases) {
    SCOPED_TRACE("owned " + std::to_string(c.owned) + ", stored " + std::to_string(c.stored));
    TearDown();
    SetUp();
    Login();
    OwnFirst(c.owned);
    PrefsData::SaveIntData(PrefsDeffine::COLLECTION_RATE_STATE, c.stored);
    OpenHome();
    HomeBackGroundManager* bg = Background();
    ASSERT_NE(bg, nullptr);
    EXPECT_EQ(ShownDecorations(bg), c.stored);
    Step(HomeBackGroundManager::CheckWaitTime - 0.3f);
    EXPECT_FALSE(Reward()->IsShow()) << "the check waits a moment";
    int shown = CloseEveryReward(*this, step, bg);
    EXPECT_EQ(shown, c.rewards);
    EXPECT_EQ(PrefsData::LoadIntData(PrefsDeffine::COLLECTION_RATE_STATE), c.level);
    EXPECT_EQ(ShownDecorations(bg), std::max(c.level, c.stored));
    EXPECT_FALSE(bg->IsBlocking());
    for (const auto& image : bg->rewards)
      if (image && image->gameObject()->activeSelf()) {
        EXPECT_FLOAT_EQ(image->fillAmount(), 1.0f);
      }
  }
}

TEST_F(HomeTest, RewardsSurviveARestartWithoutBeingShownAgain) {
  auto step = [this](float s) { Step(s); };
  Login();
  OwnFirst(21);
  OpenHome();
  ASSERT_EQ(CloseEveryReward(*this, step, Background()), 2);

  Restart();
  OpenHome();
  Step(HomeBackGroundManager::CheckWaitTime + 1.0f);
  EXPECT_FALSE(Reward()->IsShow());
  EXPECT_EQ(ShownDecorations(Background()), 2);
  EXPECT_FALSE(Background()->IsBlocking());

  // Ten more species later, only the new level is announced.
  Own({30, 31, 32, 33, 34, 35, 36, 37, 38, 39});
  OpenHome();
  EXPECT_EQ(CloseEveryReward(*this, step, Background()), 1);
  EXPECT_EQ(PrefsData::LoadIntData(PrefsDeffine::COLLECTION_RATE_STATE), 3);
}

TEST_F(HomeTest, LeavingDuringARevealAnnouncesTheSameLevelAgain) {
  Login();
  OwnFirst(12);
  OpenHome();
  Step(HomeBackGroundManager::CheckWaitTime + 0.5f);
  ASSERT_TRUE(Reward()->IsShow());
  ForgetSounds();
  Press(Reward()->closeButton.Get());
  Step(0.5f);  // the decoration is being drawn in
  EXPECT_TRUE(Played(SoundData::SE_ADDDECORATION));
  engine::Image* deco = Background()->showDate().image.Get();
  ASSERT_NE(deco, nullptr);
  EXPECT_LT(deco->fillAmount(), 1.0f);
  EXPECT_EQ(PrefsData::LoadIntData(PrefsDeffine::COLLECTION_RATE_STATE), 0);

  Restart();
  OpenHome();
  Step(HomeBackGroundManager::CheckWaitTime + 0.5f);
  ASSERT_TRUE(Reward()->IsShow());
  EXPECT_EQ(Background()->showDate().updateState, 1);
}

TEST_F(HomeTest, RewardDialogRefusesLevelsWithoutContent) {
  Login();
  OpenHome();
  RewardDialog* dialog = Reward();
  ASSERT_NE(dialog, nullptr);
  dialog->SetDialog(2);
  engine::GameObject* two = dialog->ShowContent();
  ASSERT_NE(two, nullptr);
  for (int bad : {-1, 0, 7}) {
    dialog->SetDialog(bad);
    EXPECT_EQ(dialog->ShowContent(), two) << bad;
  }
  EXPECT_EQ(Background()->GetImage(0), nullptr);
  EXPECT_EQ(Background()->GetImage(7), nullptr);
  EXPECT_NE(Background()->GetImage(6), nullptr);
}

}  // namespace
}  // namespace hometest
