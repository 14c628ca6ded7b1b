// Whole rounds through the scene "Collect" on the virtual clock, against the game server on
// loopback: readiness, the level gate and countdown, the play ticks, the clock, pausing, quitting,
// the two ways a round ends, the report and the hand-off to the result view.
#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "RoundFixture.h"
#include "engine/ui/Image.h"
#include "engine/render/Screen.h"
#include "engine/render/SpriteRenderer.h"
#include "game/collect/CollectDewletUi.h"
#include "game/app/CollectDirect.h"
#include "game/collect/DewletUiManager.h"
#include "game/collect/HorizontalAlert.h"
#include "game/collect/ResultData.h"
#include "game/collect/ShakeAlert.h"
#include "game/menus/TutorialDialog.h"
#include "vantic/dialog/DialogManager.h"

using namespace collecttest;
using GameStates::InGameState;

namespace {

// Steps the game frame by frame until a condition holds or a time limit passes, then compares the
// round, the UI, the cache and the saved prefs. Most tests call OpenRound, which loads the scene
// and fills game, round and ui, then UntilLive, which waits out the countdown; tests of the gate
// or the countdown act before that. Play is driven by scripted tilts and touches, by button
// presses and by placing Dewlets directly. Shown counts an empty reference, or an object under an
// inactive parent, as hidden.
bool Shown(const engine::Ref<engine::GameObject>& g) { return g && g->activeInHierarchy(); }

TEST_F(RoundTest, ReadinessLoopWaitsUntilEveryPieceIsInside) {
  OpenRound();
  // IsAnimation goes on while the state is still GAME_START, so the pieces can be moved before the
  // first check.
  ASSERT_TRUE(StepUntil([this] { return round->IsAnimation; }, 1));
  EXPECT_EQ(game->currentState(), InGameState::GAME_START);
  const double start = engine::Time::timeAsDouble();
  // A grain and a Dewlet knocked out of the field before the first check.
  SandModel* grain = round->sandManager->sands()[3].Get();
  grain->transform()->SetPosition({0, 4.5f, 0});
  ASSERT_FALSE(Dewlets().empty());
  Dewlets()[0]->transform()->SetPosition({-5, 0, 0});
  // Negative means play has not begun; the game clock gives no negative time.
  double played = -1;
  bool grainGoneAtFirstCheck = false;
  StepUntil(
      [&] {
        // Runs every frame, but the flag lets only the first frame with the grain switched off
        // count. The state must still be GAME_START then, because a check that finds a piece
        // outside does not open the gate.
        if (!grain->gameObject()->activeSelf() && !grainGoneAtFirstCheck) {
          grainGoneAtFirstCheck = true;
          EXPECT_EQ(game->currentState(), InGameState::GAME_START) << "the first check failed";
        }
        if (game->currentState() == InGameState::GAME_PLAY && played < 0) played = engine::Time::timeAsDouble();
        return played >= 0;
      },
      2);
  ASSERT_GE(played, 0);
  EXPECT_TRUE(grainGoneAtFirstCheck);
  // The first check only puts things right and the second can pass, so play starts two to three
  // check intervals after the start; 0.02 s allows for frame steps.
  EXPECT_GE(played - start, 2 * CollectContoller::ReadyCheckSecond - 0.02) << "a second check was needed";
  EXPECT_LT(played - start, 3 * CollectContoller::ReadyCheckSecond + 0.02);
  EXPECT_LE(Dewlets()[0]->transform()->position().magnitude(), 3.0f) << "the Dewlet was put back";
  EXPECT_FALSE(grain->gameObject()->activeSelf()) << "the grain stays out for the round";
}

TEST_F(RoundTest, CountdownThenThirtySecondsOfPlayThenReportAndHandOff) {
  OpenRound();
  CollectLogo* logo = ui->collectLogo.Get();
  std::vector<std::pair<std::string, double>> seen;  // what the countdown showed, and when
  std::set<std::string> clockLabels;
  // The condition doubles as a sampler: it is evaluated as the frames go by and notes what the
  // countdown and the clock show.
  ASSERT_TRUE(StepUntil(
      [&] {
        std::string now;
        if (logo->countDownText->gameObject()->activeInHierarchy()) now = logo->countDownText->text();
        if (logo->startLogo->gameObject()->activeInHierarchy()) now = "start";
        // Only a change of label is stored, so each entry carries the time at which that label
        // first appeared.
        if (!now.empty() && (seen.empty() || seen.back().first != now))
          seen.push_back({now, engine::Time::timeAsDouble()});
        // Sampled only while the animation runs; a clock that started early would add a second
        // label to the set.
        if (round->IsAnimation) clockLabels.insert(ClockLabel());
        return round->IsUpdate && !round->IsAnimation && game->currentState() == InGameState::GAME_PLAY;
      },
      12));
  const double live = engine::Time::timeAsDouble();
  ASSERT_EQ(seen.size(), 4u);
  EXPECT_EQ(seen[0].first, "3");
  EXPECT_EQ(seen[1].first, "2");
  EXPECT_EQ(seen[2].first, "1");
  EXPECT_EQ(seen[3].first, "start");
  // Each number stands for 1.1 s and the start logo for 1.5 s, so play goes live about 3 x 1.1 +
  // 1.5 = 4.8 s after the "3".
  EXPECT_NEAR(seen[1].second - seen[0].second, 1.1, 0.05);
  EXPECT_NEAR(seen[2].second - seen[1].second, 1.1, 0.05);
  EXPECT_NEAR(seen[3].second - seen[2].second, 1.1, 0.05);
  EXPECT_NEAR(live - seen[3].second, 1.5, 0.05);
  EXPECT_EQ(clockLabels, std::set<std::string>{"30"}) << "the clock waits for the countdown";
  EXPECT_TRUE(Clock()->isPlay);
  EXPECT_FALSE(logo->background->activeSelf());

  Run(10);
  EXPECT_EQ(ClockLabel(), "20");
  // isEndStart marks the beginning of the end, well before GAME_END; pause and how-to must already
  // be locked here so that no dialog opens over the ending.
  ASSERT_TRUE(StepUntil([this] { return round->isEndStart(); }, 25));
  EXPECT_NEAR(engine::Time::timeAsDouble() - live, CollectTimeManager::TimeLimit, 0.05);
  EXPECT_EQ(ClockLabel(), "0");
  EXPECT_TRUE(Clock()->isEnd());
  EXPECT_FALSE(ui->pauseButton->interactable());
  EXPECT_FALSE(ui->howToButton->interactable());

  // GAME_END comes later than the end of play, so the wait has its own limit.
  ASSERT_TRUE(StepUntil([this] { return game->currentState() == InGameState::GAME_END; }, 10));
  EXPECT_FALSE(game->collectObject->activeSelf());
  EXPECT_TRUE(game->resultObject->activeSelf());
  auto* view = dynamic_cast<ResultManager*>(game->resultManager.Get());
  ASSERT_NE(view, nullptr);
  ASSERT_TRUE(view->resultData());
  EXPECT_EQ(view->resultData(), round->resultData()) << "the round's own record is handed over";
  EXPECT_TRUE(view->resultData()->ObtainDewlets().empty()) << "nothing was found lying flat";
  // With nothing found, the whole draw lands in the drop list, in the same order and with repeats.
  EXPECT_EQ(view->resultData()->IsFoundDropDewlets(), drawn);
  EXPECT_TRUE(view->resultDewlets.empty()) << "no figure without a catch";
  EXPECT_FALSE(view->confetti->activeSelf()) << "no confetti without a catch";
  EXPECT_TRUE(PrefsData::NewDewletUserData().empty());
}

TEST_F(RoundTest, AllFoundAtSecondTenEndsTwoSecondsLaterAndIsReported) {
  OpenRound();
  ASSERT_TRUE(UntilLive());
  // Leaves a little under a second for carrying, so that the last Dewlet is found near second ten.
  ASSERT_TRUE(StepUntil([this] { return Clock()->timeCount() >= 9.2f; }, 12));
  CarryUntilFound();
  for (CollectDewlet* d : Dewlets()) ASSERT_TRUE(d->IsFound());
  const float foundAt = Clock()->timeCount();
  EXPECT_NEAR(foundAt, 10.0f, 0.6f);
  EXPECT_TRUE(round->isEndStart()) << "every Dewlet found ends the round";
  // isEndStart and IsUpdate are both true during the grace period; code that asks whether play is
  // over must look at IsUpdate.
  EXPECT_TRUE(round->IsUpdate) << "the grace period is still play";
  ASSERT_TRUE(StepUntil([this] { return !round->IsUpdate; }, 3));
  // The clock runs on through the grace period, so it stops at the time of the last find plus
  // EndGraceSecond.
  EXPECT_NEAR(Clock()->timeCount(), foundAt + CollectContoller::EndGraceSecond, 0.05f);
  EXPECT_FALSE(Clock()->isPlay) << "the clock stops with the end of play";
  const float stoppedAt = Clock()->timeCount();

  ASSERT_TRUE(StepUntil([this] { return game->currentState() == InGameState::GAME_END; }, 10));
  // Compared exactly: the clock must not gain a single frame between the end of play and the
  // result view.
  EXPECT_EQ(Clock()->timeCount(), stoppedAt);
  const ResultData& data = *round->resultData();
  EXPECT_EQ(data.ObtainDewlets(), drawn) << "caught in the round's order, repeats kept";
  EXPECT_TRUE(data.IsFoundDropDewlets().empty());
  // A new player: every species is new, and no description opens in the same round.
  std::vector<int> distinct;
  // Drops repeats but keeps the order of first appearance, which a sorted set would lose: a draw
  // of 3, 5, 3 gives 3, 5.
  for (int id : drawn)
    if (std::find(distinct.begin(), distinct.end(), id) == distinct.end()) distinct.push_back(id);
  EXPECT_EQ(PrefsData::NewDewletUserData(), distinct);
  EXPECT_TRUE(data.OpenFeatureDewlets().empty());
  for (int id : distinct) {
    auto it = Cache::UserData()->userCharas().find(id);
    ASSERT_NE(it, Cache::UserData()->userCharas().end()) << "the server counted species " << id;
    // The player is new, so the server's count for a species equals its number of catches in this
    // round: 3, 5, 3 gives 2 for species 3 and 1 for species 5.
    EXPECT_EQ(it->second.chara_count, std::count(drawn.begin(), drawn.end(), id));
  }
  auto* view = dynamic_cast<ResultManager*>(game->resultManager.Get());
  // One figure for each catch, repeats included, unlike the list of new species above.
  EXPECT_EQ(view->resultDewlets.size(), drawn.size());
  EXPECT_TRUE(view->confetti->activeSelf());
}

TEST_F(RoundTest, FirstTickOnTheFourthLiveFrameThenEveryThird) {
  OpenRound();
  // IsAnimation is also off before the round is set up, so the test first waits for it to go on
  // with the gate open. The next wait then stops at the frame where the countdown ends, and the
  // loop below counts from there.
  ASSERT_TRUE(StepUntil([this] { return round->IsAnimation && game->currentState() == InGameState::GAME_PLAY; }, 2));
  ASSERT_TRUE(StepUntil([this] { return !round->IsAnimation; }, 10));
  EXPECT_EQ(round->tickCount(), 0);
  std::vector<int> tickFrames;
  for (int frame = 1; frame <= 13; ++frame) {
    // Comparing the count on both sides of one step ties each tick to its frame; thirteen frames
    // are just enough to see four ticks.
    const int before = round->tickCount();
    Step();
    if (round->tickCount() > before) tickFrames.push_back(frame);
  }
  EXPECT_EQ(tickFrames, (std::vector<int>{4, 7, 10, 13}));
}

TEST_F(RoundTest, PauseAndHowToStopTheClockAndTheTicks) {
  OpenRound();
  ASSERT_TRUE(UntilLive());
  Run(2);
  Press(ui->pauseButton.Get());
  Step();
  EXPECT_TRUE(round->IsPause);
  EXPECT_FALSE(Clock()->isPlay);
  // The comparisons after the wait are exact, so neither the clock nor the ticks may advance by
  // even one frame during the pause.
  const float t0 = Clock()->timeCount();
  const int ticks0 = round->tickCount();
  Run(3);
  EXPECT_EQ(Clock()->timeCount(), t0);
  EXPECT_EQ(round->tickCount(), ticks0);
  // In the pause dialog DecideButton resumes the round; CancelButton is the way to the quit
  // dialog.
  Press(FindButton("PauseDialog", "DecideButton"));
  Run(0.5f);
  EXPECT_FALSE(round->IsPause);
  EXPECT_GT(Clock()->timeCount(), t0);
  EXPECT_GT(round->tickCount(), ticks0);

  Press(ui->howToButton.Get());
  auto* tutorial = Vantic::Dialog::DialogManager::GetInstance().GetDialog<TutorialDialog>();
  ASSERT_NE(tutorial, nullptr);
  // The dialog takes some frames to show after the press, so the clock is read only once it is up.
  ASSERT_TRUE(StepUntil([&] { return tutorial->IsShow(); }, 2));
  const float t1 = Clock()->timeCount();
  Run(2);
  EXPECT_EQ(Clock()->timeCount(), t1);
  EXPECT_TRUE(round->IsPause);
  // One press for each page: the last one finds no further page and closes the dialog. The 1.1 s
  // lets each page change finish before the next press.
  for (size_t page = 0; page < tutorial->tutorialContents.size(); ++page) {
    Press(tutorial->nextButton.Get());
    Run(1.1f);
  }
  EXPECT_FALSE(round->IsPause) << "closing the tutorial resumes";
  EXPECT_TRUE(Clock()->isPlay);
  Run(1);
  EXPECT_GT(Clock()->timeCount(), t1);
}

TEST_F(RoundTest, PauseDuringTheCountdownLetsItRunAndResumingStartsTheClock) {
  OpenRound();
  CollectLogo* logo = ui->collectLogo.Get();
  ASSERT_TRUE(StepUntil([&] { return logo->countDownText->gameObject()->activeInHierarchy(); }, 5));
  Press(ui->pauseButton.Get());
  // The pause falls just as "3" appears. 1.2 s is longer than the 1.1 s of one number and shorter
  // than two, so "2" must be up if the countdown ignored the pause.
  Run(1.2f);
  EXPECT_EQ(logo->countDownText->text(), "2") << "the countdown goes on under the pause dialog";
  Press(FindButton("PauseDialog", "DecideButton"));
  Step();
  EXPECT_TRUE(Clock()->isPlay) << "resuming runs the clock at once";
  EXPECT_TRUE(round->IsAnimation) << "while the countdown is still on";
}

TEST_F(RoundTest, QuittingGoesToSearchWithoutAReport) {
  OpenRound();
  ASSERT_TRUE(UntilLive());
  Run(2);
  Press(ui->pauseButton.Get());
  Run(0.5f);
  Press(FindButton("PauseDialog", "CancelButton"));
  Run(0.5f);
  auto* quit = engine::GameObject::Find("QuitDialog");
  ASSERT_NE(quit, nullptr);
  // Leaving takes two dialogs, and CancelButton is the button that leads out in both.
  Press(FindButton("QuitDialog", "CancelButton"));
  bool called = false;
  ASSERT_TRUE(StepUntil(
      [&] {
        // Remembered across frames, because a request could begin and finish before the search
        // scene is active.
        called = called || Vantic::AccessManager::IsRequesting();
        return engine::SceneManager::GetActiveScene().name() == SceneController::SEARCH_SCENE;
      },
      5));
  // Gives anything still on its way time to reach the prefs and the cache before they are checked
  // for being empty.
  Run(2);
  EXPECT_FALSE(called) << "leaving the round calls no server";
  EXPECT_TRUE(PrefsData::NewDewletUserData().empty());
  EXPECT_TRUE(Cache::UserData()->userCharas().empty()) << "nothing was counted";
}

TEST_F(RoundTest, RoundWithNoDewletsHasTenGrainsAndEndsOnlyByTime) {
  const std::vector<int> none;
  // An empty list is not the same as no list: a null pointer would keep the Dewlets the server
  // drew.
  OpenRound(true, &none);
  ASSERT_TRUE(UntilLive());
  int nomal = 0, stage = 0;
  // The conditional picks one of the two counters itself, so the += adds to whichever matches the
  // grain's type.
  for (auto& s : round->sandManager->sands()) (s->sandType() == SandData::SandType::Stage ? stage : nomal) += 1;
  EXPECT_EQ(nomal, 5);
  EXPECT_EQ(stage, 5);
  EXPECT_TRUE(round->dewletManager->collectDewlets().empty());
  for (auto& slot : ui->dewletUiManager->dewletUis) EXPECT_FALSE(slot->gameObject()->activeSelf());
  // "All found" holds trivially for an empty list, so nearly the full time is played to show that
  // this does not end the round early.
  Run(29.5f);
  EXPECT_FALSE(round->isEndStart());
  ASSERT_TRUE(StepUntil([this] { return round->isEndStart(); }, 1));
  // Strictly greater: the end starts once the count has passed the limit.
  EXPECT_GT(Clock()->timeCount(), CollectTimeManager::TimeLimit);
  ASSERT_TRUE(StepUntil([this] { return game->currentState() == InGameState::GAME_END; }, 10));
  EXPECT_TRUE(round->resultData()->ObtainDewlets().empty());
  EXPECT_TRUE(round->resultData()->IsFoundDropDewlets().empty());
}

TEST_F(RoundTest, ThreeRareDewletsBringTwentyOrdinaryGrainsAndRainbowSlots) {
  // 52 comes twice on purpose: a repeated species still gets its own Dewlet and its own slot.
  const std::vector<int> rare = {52, 53, 52};
  OpenRound(true, &rare);
  ASSERT_TRUE(StepUntil([this] { return round->IsAnimation; }, 1));
  int nomal = 0, stage = 0;
  for (auto& s : round->sandManager->sands()) (s->sandType() == SandData::SandType::Stage ? stage : nomal) += 1;
  // Ordinary grains grow with the Dewlets hidden, 20 here against 5 in the round without any,
  // while the stage grains stay at 5.
  EXPECT_EQ(nomal, 20);
  EXPECT_EQ(stage, 5);
  ASSERT_EQ(Dewlets().size(), 3u);
  for (size_t i = 0; i < 3; ++i) {
    EXPECT_EQ(Dewlets()[i]->DewletId(), rare[i]);
    EXPECT_EQ(Dewlets()[i]->MinDurability(), 60);
    auto& slot = ui->dewletUiManager->dewletUis[i];
    EXPECT_TRUE(slot->gameObject()->activeSelf());
    EXPECT_EQ(slot->dewletId(), rare[i]);
    // Until it is found, a Dewlet's slot shows the cover and hides the figure; only the frame
    // hints at how rare it is.
    EXPECT_TRUE(Shown(slot->DontLook));
    EXPECT_FALSE(Shown(slot->dewlet));
    EXPECT_EQ(slot->frame->sprite(),
              ui->dewletUiManager->frameTemp[static_cast<size_t>(DewletUiManager::FrameReality::RAINBOW)]);
  }
}

TEST_F(RoundTest, FirstRoundShowsTheTutorialBeforeTheGateOpens) {
  // Passing false leaves the "seen" flag unset, and that makes the tutorial appear.
  OpenRound(false);
  auto* tutorial = Vantic::Dialog::DialogManager::GetInstance().GetDialog<TutorialDialog>();
  ASSERT_NE(tutorial, nullptr);
  ASSERT_TRUE(StepUntil([&] { return tutorial->IsShow(); }, 3));
  // Without a tutorial the gate opens in under two seconds, so still being in GAME_START after
  // three more shows that it is held.
  Run(3);
  EXPECT_EQ(game->currentState(), InGameState::GAME_START);
  EXPECT_FALSE(ui->horizontalAlert->opened()) << "the gate waits for the tutorial";
  EXPECT_TRUE(Shown(ui->horizontalAlert->AlertObject));
  for (size_t page = 0; page < tutorial->tutorialContents.size(); ++page) {
    Press(tutorial->nextButton.Get());
    Run(1.1f);
  }
  // Finishing the tutorial saves the flag, so a later round goes straight to the gate.
  EXPECT_TRUE(PrefsData::LoadBoolUserData(TutorialDefine::ISINGAME));
  EXPECT_EQ(game->currentState(), InGameState::GAME_PLAY);
  ASSERT_TRUE(UntilLive());
}

TEST_F(RoundTest, ShakingTooHardRaisesTheWarningUntilItStops) {
  OpenRound();
  ASSERT_TRUE(UntilLive());
  ShakeAlert* alert = ui->shakeAlert.Get();
  EXPECT_FALSE(alert->gameObject()->activeSelf());
  // Along one axis only, so no hidden Dewlet is shaken outward on both axes.
  engine::Input::Scripted().SetTilt({0.9f, 0});
  Run(0.5f);
  EXPECT_TRUE(alert->gameObject()->activeSelf());
  EXPECT_TRUE(alert->isAlerting());
  engine::Input::Scripted().SetTilt({0.5f, 0});  // 0.125 after scaling: below the limit
  // The warning is taken down at its next ring and not at the moment the tilt drops, so the wait
  // must reach that ring.
  Run(1.5f);
  EXPECT_FALSE(alert->isAlerting());
  EXPECT_FALSE(alert->gameObject()->activeSelf()) << "gone at the next ring";

  // Pausing ends a warning too: no tilt checks run while paused, so it would ring on.
  engine::Input::Scripted().SetTilt({0.9f, 0});
  // The warning is raised a second time, so that the pause is what ends it while the tilt stays
  // hard.
  Run(0.5f);
  ASSERT_TRUE(alert->isAlerting());
  Press(ui->pauseButton.Get());
  Run(1.5f);
  EXPECT_FALSE(alert->gameObject()->activeSelf());
}

}  // namespace

namespace {

TEST_F(RoundTest, FoundAndLostDewletsShowInTheirOwnSlots) {
  const std::vector<int> ids = {1, 52};
  // The cached ids are replaced before the scene loads, so the first slot belongs to Dewlet 1 and
  // the second to 52.
  OpenRound(true, &ids);
  ASSERT_TRUE(UntilLive());
  std::vector<CollectDewlet*> d = Dewlets();
  auto& slots = ui->dewletUiManager->dewletUis;
  EXPECT_FALSE(slots[2]->gameObject()->activeSelf()) << "two Dewlets: the third slot is hidden";
  // The common one is carried about until found.
  bool left = false;
  ASSERT_TRUE(StepUntil(
      [&] {
        left = !left;
        // Swings 3 units from side to side, so the wear adds up quickly although the Dewlet stays
        // inside the sieve.
        d[0]->transform()->SetPosition({left ? -1.5f : 1.5f, -1.0f, 0});
        return d[0]->IsFound();
      },
      5));
  Step();
  EXPECT_FALSE(Shown(slots[0]->DontLook));
  EXPECT_TRUE(Shown(slots[0]->dewlet));
  EXPECT_TRUE(Shown(slots[0]->emotion));
  EXPECT_TRUE(Shown(slots[1]->DontLook)) << "the other slot stays covered";
  // The rare one is pressed against the rim and shaken outward: it falls.
  for (auto& s : round->sandManager->sands()) s->gameObject()->SetActive(false);
  d[0]->transform()->SetPosition({-2.0f, -0.5f, 0});
  // On the diagonal, about 1.7 from the centre, so an equal tilt on both axes drives it straight
  // out to the rim.
  d[1]->transform()->SetPosition({1.2f, 1.2f, 0});
  engine::Input::Scripted().SetTilt({0.35f, 0.35f});
  // The order matters: the gentle tilt only brings the Dewlet to the rim, and the harder one below
  // shakes it out once it touches.
  ASSERT_TRUE(StepUntil([&] { return d[1]->isHitSieve(); }, 3));
  engine::Input::Scripted().SetTilt({0.6f, 0.6f});
  ASSERT_TRUE(StepUntil([&] { return d[1]->dewletState() != DewletDeffine::DewletState::NOMAL; }, 1));
  engine::Input::Scripted().SetTilt({0, 0});
  EXPECT_FALSE(Shown(slots[1]->fallUi)) << "shown once the fall is over";
  // The state changes when the fall begins but the slot only when it is over, hence a second wait.
  ASSERT_TRUE(StepUntil([&] { return Shown(slots[1]->fallUi); }, 2.5f));
  EXPECT_FALSE(Shown(slots[1]->DontLook));
  EXPECT_TRUE(round->isEndStart()) << "found and lost: nothing left to play for";
  // (This round's Dewlets are not the ones the server drew, so its report would be refused.)
  ASSERT_TRUE(StepUntil([this] { return round->resultData() != nullptr; }, 3));
  EXPECT_EQ(round->resultData()->ObtainDewlets(), std::vector<int>{1});
  EXPECT_EQ(round->resultData()->IsFoundDropDewlets(), std::vector<int>{52});
}

TEST_F(RoundTest, ResultViewPlaysAgainThroughANewRoundOrReturnsToSearch) {
  OpenRound();
  ASSERT_TRUE(UntilLive());
  // Nobody plays here, so the round ends by time; 40 s covers the 30 s of play and what follows
  // it.
  ASSERT_TRUE(StepUntil([this] { return game->currentState() == InGameState::GAME_END; }, 40));
  auto* view = dynamic_cast<ResultManager*>(game->resultManager.Get());
  ASSERT_NE(view, nullptr);
  const engine::Scene first = engine::SceneManager::GetActiveScene();
  Press(view->againButton.Get());
  ASSERT_TRUE(StepUntil(
      [&] {
        engine::Scene now = engine::SceneManager::GetActiveScene();
        // Both rounds use the same scene name, so only the handle tells the new scene from the old
        // one.
        return now.name() == CollectScene::SCENE_NAME && now.handle() != first.handle();
      },
      10))
      << "a fresh scene after the server opened a new round";
  // The pointers from the first round belong to the unloaded scene and must be looked up again
  // before use.
  Find();
  EXPECT_EQ(game->currentState(), InGameState::GAME_START);
  ASSERT_TRUE(UntilLive());
  EXPECT_EQ(Dewlets().size(), Cache::UserData()->chara_ids().size());
  ASSERT_TRUE(StepUntil([this] { return game->currentState() == InGameState::GAME_END; }, 40));
  // The result view was replaced along with its scene, so it is fetched again too.
  view = dynamic_cast<ResultManager*>(game->resultManager.Get());
  Press(view->returnButton.Get());
  EXPECT_TRUE(
      StepUntil([] { return engine::SceneManager::GetActiveScene().name() == SceneController::SEARCH_SCENE; }, 5));
}

TEST_F(RoundTest, EachNewTouchMakesOneSparkleThatReturnsToThePool) {
  OpenRound();
  ASSERT_TRUE(UntilLive());
  // Counts the sparkles on show; one that is back in the pool must not be found, or the count
  // could not return to 0.
  auto sparkles = [] {
    int n = 0;
    for (auto* r : engine::SceneManager::FindObjectsOfType<engine::SpriteRenderer>())
      if (r->gameObject()->name() == "TouchSparkle") ++n;
    return n;
  };
  EXPECT_EQ(sparkles(), 0);
  // The middle of the 1334 x 750 screen.
  engine::Input::Scripted().BeginTouch(1, {667, 375});
  Step();
  Step();
  EXPECT_EQ(sparkles(), 1);
  // About 0.2 s into a sparkle's 0.3 s: the first must still be there, and the held finger must
  // not have added another. The next 0.2 s carries it past its end.
  Run(0.2f);
  EXPECT_EQ(sparkles(), 1) << "a touch held down makes no more";
  Run(0.2f);
  EXPECT_EQ(sparkles(), 0) << "back in the pool after 0.3 s";
  // The finger is lifted and a frame passes before the next touch begins, so that touch counts as
  // new.
  engine::Input::Scripted().EndTouch(1);
  Step();
  engine::Input::Scripted().BeginTouch(2, {300, 300});
  Step();
  Step();
  EXPECT_EQ(sparkles(), 1);
}

TEST_F(RoundTest, OpenDirectLogsInAndOpensARoundAtStageOneSpotOne) {
  // Set to other values first, so finding 1 and 1 afterwards proves that OpenDirect wrote them.
  SearchDeffine::StageId = 2;
  SearchDeffine::SpotId = 3;
  Dewlets::Collect::OpenDirect();
  ASSERT_TRUE(
      StepUntil([] { return engine::SceneManager::GetActiveScene().name() == CollectScene::SCENE_NAME; }, 20));
  EXPECT_EQ(SearchDeffine::StageId, 1);
  EXPECT_EQ(SearchDeffine::SpotId, 1);
  ASSERT_TRUE(Cache::UserData());
  EXPECT_FALSE(Cache::UserData()->chara_ids().empty()) << "the server opened a round";
  // OpenRound was not used, so game, round and ui are still null until this call.
  Find();
  // Must be saved before the wait below: with the flag unset the tutorial would hold the gate and
  // the round would not go live.
  PrefsData::SaveIntData(TutorialDefine::ISINGAME, 1);
  ASSERT_TRUE(UntilLive());
  EXPECT_EQ(Dewlets().size(), Cache::UserData()->chara_ids().size());
  EXPECT_EQ(engine::GameObject::Find("CollectDirect"), nullptr) << "the helper is gone";
}

}  // namespace

namespace {

TEST_F(RoundTest, FieldShrinksOnceSettledOnARelativelyTallerScreen) {
  // Set before the round opens, so the scene is laid out for the 4:3 screen from its first frame.
  engine::Screen::SetResolution(1024, 768);
  // Restores the resolution in a destructor, so it also happens when a failed ASSERT leaves the
  // test early; later tests would otherwise run on the wrong screen.
  struct Restore {
    ~Restore() { engine::Screen::SetResolution(1334, 750); }
  } restore;
  OpenRound();
  engine::GameObject* field = engine::GameObject::Find("Field");
  ASSERT_NE(field, nullptr);
  EXPECT_EQ(field->transform()->localScale().x, 1.0f) << "not before the field has settled";
  ASSERT_TRUE(StepUntil([this] { return game->currentState() == InGameState::GAME_PLAY; }, 2));
  // The ratio of the two aspect ratios: (1024 / 768) / (1334 / 750) = 1.3333 / 1.7787 = 0.7496,
  // applied equally to both axes so the field keeps its shape.
  EXPECT_NEAR(field->transform()->localScale().x, 0.7496f, 1e-3f);
  EXPECT_NEAR(field->transform()->localScale().y, 0.7496f, 1e-3f);
}

}  // namespace
