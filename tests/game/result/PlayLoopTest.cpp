// The play loop pressed through like a player: Search → stage 1 → spot 2 → a round → Result →
// advert recovery → again → Result → return → Search, against the real server; what the
// screens show matches the server's counts.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/ads/AdvertService.h"
#include "engine/ads/ScriptedAdvertService.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/api/ApiAccess.h"
#include "game/collect/GameController.h"
#include "game/collect/ResultData.h"
#include "game/data/SearchDeffine.h"
#include "game/nav/SceneController.h"
#include "game/result/ResultAdvertiseDialog.h"
#include "game/result/ResultAdvertiseDialogDewlet.h"
#include "game/result/ResultDewlet.h"
#include "game/result/ResultManager.h"
#include "tests/support/GameFixture.h"
#include "vantic/dialog/DialogManager.h"

namespace {

// Walks one long path through the game by its own buttons, waiting after a press until the
// expected scene, dialog or state is there. Result() is the gate between a round and its result
// screen, staying null until the round has ended. Later steps lean on earlier ones: the species
// drawn for the first round are kept and then compared with what escaped, with the recovered
// figures and with the owned counts, so the order of the steps cannot be changed freely.
class PlayLoopTest : public testsupport::GameFixture {
 protected:
  void TearDown() override {
    // The scripted service sits in a process-wide slot; emptying it keeps it from reaching the
    // next test.
    engine::AdvertService::SetCurrent(nullptr);
    GameFixture::TearDown();
  }
  static ResultManager* Result() {
    auto* game = engine::SceneManager::FindObjectOfType<GameController>(true);
    // Null while a round is still running, which lets callers poll for its end and also notice
    // that a new round has replaced a finished one.
    if (!game || game->currentState() != GameStates::InGameState::GAME_END) return nullptr;
    return dynamic_cast<ResultManager*>(game->resultManager.Get());
  }
  /// Pages through the first-visit tutorial of the screen on display, if it shows.
  void PageTutorial(int pages) {
    // A failed ASSERT leaves only this helper, and the calling test carries on. The message counts
    // pages from 1.
    for (int i = 0; i < pages; ++i) ASSERT_TRUE(PressWhenShown("NextButton", 8)) << "page " << i + 1;
  }
  static int Count(int id) { return ResultAdvertiseDialogDewlet::Owned(id); }
};

TEST_F(PlayLoopTest, SearchRoundResultRecoveryAgainAndBack) {
  StartGame("Title");
  auto& ads = engine::AdvertService::Use<engine::ScriptedAdvertService>();
  ads.SetInitialized(true);  // the advertiser initialised the service it found at start
  bool in = false;
  ApiAccess::Title([&] { in = true; });
  // The reply arrives through the callback, so frames are stepped until it has set the flag; only
  // then does the move to Search begin.
  ASSERT_TRUE(StepUntil([&] { return in; }, 20));
  SceneController::Instance()->NextScene(SceneController::SEARCH_SCENE);
  ASSERT_TRUE(StepUntil([] { return SettledOn(SceneController::SEARCH_SCENE); }, 5));

  PageTutorial(3);
  ASSERT_TRUE(PressWhenShown("StageButton1"));
  ASSERT_TRUE(StepUntil([] { return engine::GameObject::Find("SpotView1") && Dewlets::ScreensSettled(); }, 5));
  ASSERT_TRUE(PressWhenShown("SpotButton2"));
  ASSERT_TRUE(StepUntil([] { return SettledOn(SceneController::CORRECT_SCENE); }, 10));
  EXPECT_EQ(SearchDeffine::StageId, 1);
  EXPECT_EQ(SearchDeffine::SpotId, 2);
  // Kept as a copy, because the recovery changes the cached user data while this list is still
  // needed for comparison.
  const std::vector<int> drawn = Cache::UserData()->chara_ids();
  ASSERT_FALSE(drawn.empty());
  PageTutorial(4);

  // Lying flat nothing is found: every Dewlet escapes.
  ASSERT_TRUE(StepUntil([] { return Result() != nullptr; }, 60));
  ResultManager* result = Result();
  EXPECT_EQ(result->resultData()->IsFoundDropDewlets(), drawn);
  EXPECT_TRUE(result->resultDewlets.empty());
  ASSERT_TRUE(result->advertiseButton->gameObject()->activeInHierarchy());
  Run(1);

  ASSERT_TRUE(PressWhenShown("AdvertiseButton"));
  auto* offer = Vantic::Dialog::DialogManager::GetInstance().GetDialog<ResultAdvertiseDialog>();
  ASSERT_TRUE(StepUntil([&] { return offer->IsShow(); }, 2));
  Run(0.3f);
  offer->decideButton->Press();
  // The recovery is complete when there is one figure per drawn Dewlet, duplicates included.
  ASSERT_TRUE(StepUntil([&] { return result->resultDewlets.size() == drawn.size(); }, 10)) << "recovered";
  EXPECT_EQ(ads.shownCount(), 1);
  // advertiseCount holds what is left and ad_count what is used: after one of three recoveries
  // they read 2 and 1.
  EXPECT_EQ(result->advertiseCount, 2) << "one recovery used of three";
  EXPECT_EQ(result->advertiseCountSprite->sprite(), ResultManager::GetAdvertiseCountSprites(2));
  EXPECT_EQ(Cache::UserData()->userAd()->ad_count, 1) << "the server counted it";
  for (auto& tile : offer->tiles()) {
    const int id = tile->DewletId();
    // Equality holds because the player owned none before. If 4, 4 and 7 were drawn, species 4
    // must now be owned twice and species 7 once.
    EXPECT_EQ(Count(id), std::count(drawn.begin(), drawn.end(), id)) << "the server holds the recovered ones";
    EXPECT_EQ(tile->possessionText->text(), "所持数: " + std::to_string(Count(id)));
    EXPECT_FALSE(tile->maskImage->activeSelf());
  }
  for (auto& figure : result->resultDewlets) EXPECT_TRUE(figure->newSprite->activeSelf()) << "first catch";
  // Long enough for a one-second press lock, such as the footer's, to run out, so the disabled
  // button below has to come from the used recovery.
  Run(1.5f);
  EXPECT_FALSE(result->advertiseButton->interactable()) << "one recovery per screen";
  offer->closeButton->Press();
  Run(0.5f);

  ASSERT_TRUE(PressWhenShown("AgainButton"));
  // The finished round was shown in this same scene, so the scene name alone would already match.
  // Result() turning null proves that a new round has begun.
  ASSERT_TRUE(StepUntil([] { return SettledOn(SceneController::CORRECT_SCENE) && !Result(); }, 10));
  ASSERT_TRUE(StepUntil([] { return Result() != nullptr; }, 60));
  // The earlier pointer belongs to the finished round, so the new round's manager has to be looked
  // up.
  result = Result();
  EXPECT_EQ(result->advertiseCount, 2) << "the count the server sent";
  Run(1);
  ASSERT_TRUE(PressWhenShown("ReturnButton"));
  ASSERT_TRUE(StepUntil([] { return SettledOn(SceneController::SEARCH_SCENE); }, 10));
  Step();
  engine::GameObject* spots = engine::GameObject::Find("SpotView1");
  ASSERT_NE(spots, nullptr);
  EXPECT_TRUE(spots->activeInHierarchy()) << "back on the same stage's spots";
}

}  // namespace
