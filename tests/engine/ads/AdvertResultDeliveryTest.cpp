// The promise every advert provider keeps: one result per Show, on the main thread from the frame
// loop, on a later frame than the Show, never inside Show.
#include <gtest/gtest.h>

#include <vector>

#include "engine/ads/AdvertDispatcher.h"
#include "engine/ads/ScriptedAdvertService.h"
#include "engine/core/App.h"
#include "engine/core/Debug.h"
#include "engine/core/Time.h"

using namespace engine;

namespace {

// One delivered result, with the frame number and the loop's state noted at the moment the
// callback ran.
struct Heard {
  AdvertResult result;
  uint64_t frame;
  bool inFrame;
};

class AdvertResultDeliveryTest : public ::testing::Test {
 protected:
  // Makes the scripted service the current one for each test. TearDown unsets it while the app
  // member still exists.
  void SetUp() override { ads = &AdvertService::Use<ScriptedAdvertService>(); }
  void TearDown() override { AdvertService::SetCurrent(nullptr); }

  // Each callback appends to the same list, so a test that calls Show several times sees how many
  // results came and in what order. The callback holds `this`, so it must not outlive the fixture.
  AdvertService::ResultCallback Recorder() {
    return [this](AdvertResult r) { heard.push_back({r, Time::frameCount(), App::Current()->InFrame()}); };
  }

  App app;
  ScriptedAdvertService* ads = nullptr;
  std::vector<Heard> heard;
};

TEST_F(AdvertResultDeliveryTest, EachOutcomeArrivesOnceOnALaterFrameFromTheFrameLoop) {
  ads->Initialize("1234567", false);
  for (AdvertResult outcome : {AdvertResult::Failed, AdvertResult::Skipped, AdvertResult::Finished}) {
    SCOPED_TRACE(AdvertResultName(outcome));
    heard.clear();
    ads->SetResult(outcome);
    app.Step(1 / 60.0f);
    // Read between frames, just before Show, so any delivery by the frame loop must carry a higher
    // number.
    uint64_t shownAt = Time::frameCount();
    ads->Show("rewardedVideo", Recorder());
    EXPECT_TRUE(heard.empty());  // never inside Show
    EXPECT_TRUE(ads->isShowing());
    // A full second leaves room for a wrong second delivery to turn up, so the size check below
    // proves there was exactly one.
    app.RunFor(1.0f);
    ASSERT_EQ(heard.size(), 1u);
    EXPECT_EQ(heard[0].result, outcome);
    EXPECT_GT(heard[0].frame, shownAt);
    EXPECT_TRUE(heard[0].inFrame);
    EXPECT_FALSE(ads->isShowing());
  }
}

TEST_F(AdvertResultDeliveryTest, ShowFromInsideAFrameAnswersOnTheNextFrameAtTheEarliest) {
  // A result is never delivered in the frame that asked for it, even when posted before the
  // dispatcher's turn in that frame.
  ads->Initialize("1234567", false);
  uint64_t shownAt = 0;
  // Post is used to get code running inside a frame: the dispatcher calls this function during the
  // next Step, and Show is then called in the middle of that frame.
  AdvertDispatcher::Post([&](AdvertResult) {
    shownAt = Time::frameCount();
    ads->Show("rewardedVideo", Recorder());
  }, AdvertResult::Finished);
  app.Step(1 / 60.0f);
  // The first Step ran the posted function, so Show has been called, yet its result must still be
  // waiting.
  EXPECT_TRUE(heard.empty());
  app.Step(1 / 60.0f);
  ASSERT_EQ(heard.size(), 1u);
  // If Show ran in frame 5, the result arrives in frame 6.
  EXPECT_EQ(heard[0].frame, shownAt + 1);
}

TEST_F(AdvertResultDeliveryTest, ScriptedFramesAndHeldAdvertsDecideWhenTheResultComes) {
  ads->Initialize("1234567", true);
  EXPECT_EQ(ads->gameId(), "1234567");
  EXPECT_TRUE(ads->testMode());

  ads->SetFrames(3);
  app.Step(1 / 60.0f);
  uint64_t shownAt = Time::frameCount();
  ads->Show("rewardedVideo", Recorder());
  EXPECT_FALSE(ads->IsReady("rewardedVideo"));  // one advert at a time
  // Ten frames run although three are enough, so a repeated delivery would show up in the count.
  app.RunFor(10 / 60.0f);
  ASSERT_EQ(heard.size(), 1u);
  EXPECT_EQ(heard[0].frame, shownAt + 3);

  heard.clear();
  // With this setting the advert stays on screen however many frames pass, until Complete ends it.
  ads->SetFrames(ScriptedAdvertService::kUntilCompleted);
  ads->Show("rewardedVideo", Recorder());
  app.RunFor(2.0f);
  EXPECT_TRUE(heard.empty());
  EXPECT_TRUE(ads->isShowing());
  EXPECT_TRUE(ads->Complete(AdvertResult::Skipped));
  // The first outcome stands: a second Complete returns false, and the result heard below is still
  // Skipped.
  EXPECT_FALSE(ads->Complete(AdvertResult::Finished));  // already ended
  app.RunFor(0.5f);
  ASSERT_EQ(heard.size(), 1u);
  EXPECT_EQ(heard[0].result, AdvertResult::Skipped);
  // Counts both adverts of this test, the one timed in frames and the one ended by Complete.
  EXPECT_EQ(ads->shownCount(), 2);
}

TEST_F(AdvertResultDeliveryTest, PlacementsThatAreNotReadyFailWithoutShowing) {
  // Not initialised, then initialised but not ready, then a show over a show already on screen.
  ads->Show("rewardedVideo", Recorder());
  ads->Initialize("1234567", false);
  ads->SetReady(false);
  ads->Show("rewardedVideo", Recorder());
  ads->SetReady(true);
  ads->SetFrames(ScriptedAdvertService::kUntilCompleted);
  // This is the only one of the four calls that puts an advert on screen. It is held open, so it
  // gives no result during the test.
  ads->Show("rewardedVideo", Recorder());
  ads->Show("rewardedVideo", Recorder());
  // Refusals follow the same rule as real results: they wait for the frame loop and do not arrive
  // inside Show.
  EXPECT_TRUE(heard.empty());
  app.Step(1 / 60.0f);
  // Three refusals from four calls; the held advert accounts for the missing one.
  ASSERT_EQ(heard.size(), 3u);
  for (auto& h : heard) EXPECT_EQ(h.result, AdvertResult::Failed);
  EXPECT_EQ(ads->shownCount(), 1);
  // Requests are recorded even when refused, while shownCount rises only for an advert that really
  // appeared.
  EXPECT_EQ(ads->showRequests().size(), 4u);
}

TEST_F(AdvertResultDeliveryTest, ACallbackThatThrowsDoesNotStopTheOthers) {
  LogCapture log;
  // Posted ahead of the recorder, so the recorder is heard only if the dispatcher carries on after
  // the exception.
  AdvertDispatcher::Post([](AdvertResult) { throw std::runtime_error("boom"); }, AdvertResult::Finished);
  AdvertDispatcher::Post(Recorder(), AdvertResult::Skipped);
  app.Step(1 / 60.0f);
  ASSERT_EQ(heard.size(), 1u);
  // The exception's text must reach the error log, once.
  EXPECT_EQ(log.Count(LogLevel::Error, "boom"), 1);
}

// Uses no fixture, because the fixture would create an App. Without one there is no frame loop to
// deliver a result, so Post returns false and the callback is not run.
TEST(AdvertResultWithoutApp, IsRefusedWithALogLineRatherThanLostSilently) {
  LogCapture log;
  bool called = false;
  EXPECT_FALSE(AdvertDispatcher::Post([&](AdvertResult) { called = true; }, AdvertResult::Finished));
  EXPECT_FALSE(called);
  EXPECT_EQ(log.Count(LogLevel::Error, "no app running"), 1);
}

}  // namespace
