/*
 * Checks how the transitioner moves between screens, keeps the history of those visited and loads
 * sub-scenes beside them. Every test starts on screen A with the System scene loaded next to it.
 * Requests finish only while the app steps, so a test calls Settle before it looks at the
 * resulting scenes. What is read without settling, such as isSceneLoading after a refused request,
 * shows that no move was started.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/core/App.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "vantic/core/SceneBase.h"
#include "vantic/core/SceneTransitioner.h"

using engine::LoadSceneMode;
using engine::SceneManager;
using Vantic::SceneTransitioner;

namespace {

struct Screen : Vantic::SceneBase {};

void Screenful(engine::Scene) { engine::GameObject::Create("screen")->AddComponent<Screen>(); }

class SceneTransitionerTest : public ::testing::Test {
 protected:
  // Runs once, before the App of the first test is built, so the registered names have to outlast
  // each test's App.
  static void SetUpTestSuite() {
    for (const char* n : {"A", "B", "C", "Sub1", "Sub2"}) SceneManager::Register(n, Screenful);
    SceneManager::Register("System", [](engine::Scene) {});
  }
  void SetUp() override {
    SceneManager::LoadScene("A");
    // As in the game: a system scene stays loaded beside the screens.
    SceneManager::LoadScene("System", LoadSceneMode::Additive);
    handler = SceneTransitioner::GetHandler();
    app.Step(0.016f);  // the screen registers in its start routine
  }
  // Scene operations complete one per frame: let the queue drain.
  void Settle() {
    app.RunUntil([this] { return !handler->isSceneLoading(); }, 2.0f);
    app.RunFor(0.1f);
  }
  std::string Active() { return SceneManager::GetActiveScene().name(); }

  // Being a member, the app is built before SetUp loads the first scene.
  engine::App app;
  SceneTransitioner* handler = nullptr;
};

TEST_F(SceneTransitionerTest, ForwardMovesGrowTheHistoryAndBackReturns) {
  EXPECT_EQ(handler->chainData()->sceneName, "A");
  handler->NextScene("B", LoadSceneMode::Single);
  handler->NextScene("C", LoadSceneMode::Single);  // dropped: still loading
  Settle();
  // B wins: the request for C came while B was loading and was not kept for later.
  EXPECT_EQ(Active(), "B");
  EXPECT_EQ(handler->prevSceneName(), "A");
  handler->NextScene("C", LoadSceneMode::Single);
  Settle();
  EXPECT_TRUE(handler->HasPrev("A"));
  EXPECT_FALSE(handler->HasPrev("C"));  // the current screen's own name does not count
  // One step back from C makes B the current record again.
  handler->PrevScene("");
  Settle();
  EXPECT_EQ(Active(), "B");
  EXPECT_EQ(handler->chainData()->sceneName, "B");
}

TEST_F(SceneTransitionerTest, BackToANamedScreenDropsLaterRecordsAndUnknownNamesAreIgnored) {
  handler->NextScene("B", LoadSceneMode::Single);
  Settle();
  handler->NextScene("C", LoadSceneMode::Single);
  Settle();
  handler->PrevScene("Nowhere");
  EXPECT_FALSE(handler->isSceneLoading());  // still ready for the next request
  // A lies two records back, so B is passed over and not shown on the way.
  handler->PrevScene("A");
  Settle();
  EXPECT_EQ(Active(), "A");
  EXPECT_EQ(handler->prevSceneName(), "");
}

TEST_F(SceneTransitionerTest, BackOnAFreshHistoryLogsAndChangesNothing) {
  engine::LogCapture log;
  handler->PrevScene("");
  // The logged text is matched literally, so rewording the message in the transitioner fails this
  // test.
  EXPECT_EQ(log.Count(engine::LogLevel::Info, "前の画面の履歴がありません"), 1);
  EXPECT_FALSE(handler->isSceneLoading());
  EXPECT_EQ(handler->chainData()->sceneName, "A");
}

TEST_F(SceneTransitionerTest, SubScenesLoadOnceAndRemoveTheRightEntry) {
  handler->AddSubScene("Sub1", {});
  handler->AddSubScene("Sub1", {});
  handler->AddSubScene("Sub2", {});
  Settle();
  // The four are A, System, Sub1 and Sub2; the repeated request for Sub1 adds nothing.
  EXPECT_EQ(SceneManager::sceneCount(), 4);
  EXPECT_EQ(Active(), "A");  // sub-scenes do not become the screen
  // The entry added last is removed, so taking the first one regardless of its name would be
  // noticed.
  handler->RemoveSubScene("Sub2");
  Settle();
  EXPECT_EQ(handler->subSceneNames(), (std::vector<std::string>{"Sub1"}));
  EXPECT_FALSE(SceneManager::GetSceneByName("Sub2").IsValid());
}

TEST_F(SceneTransitionerTest, ArgumentsReachTheNextScreen) {
  // The arguments are set on the screen being left and are read from the one that follows it.
  handler->CurrentScene()->SetArgs(std::string("hello"));
  handler->NextScene("B", LoadSceneMode::Single);
  Settle();
  ASSERT_NE(handler->CurrentScene(), nullptr);
  // any_cast throws on any other type, so the value must be stored as a std::string and not as a
  // bare literal.
  EXPECT_EQ(std::any_cast<std::string>(handler->CurrentScene()->args()), "hello");
}

TEST_F(SceneTransitionerTest, ReplaceUnloadsReplaceableScreensAndBuildsANewHistory) {
  // The list is the new history, oldest first: B is one step back from C, and A is behind B.
  handler->ReplaceScene("C", {"A", "B"});
  Settle();
  EXPECT_EQ(Active(), "C");
  EXPECT_EQ(handler->prevSceneName(), "B");
  EXPECT_TRUE(handler->HasPrev("A"));
  EXPECT_FALSE(SceneManager::GetSceneByName("A").IsValid());
  EXPECT_FALSE(SceneManager::GetSceneByName("B").IsValid());  // history only: never loaded
}

}  // namespace
