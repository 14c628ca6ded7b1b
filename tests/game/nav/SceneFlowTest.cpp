// Boot and the moves between the screens: every move covers the screen from a visible screen,
// loads the next scene while covered and uncovers it from a covered screen.
#include "FlowFixture.h"

#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "game/fade/FadeIn.h"
#include "game/nav/FadeController.h"
#include "game/fade/FadeDefine.h"

namespace game_test {
namespace {

TEST_F(FlowTest, BootLoadsTheSystemSceneBesideTheSplashOnce) {
  EXPECT_EQ(Active(), PlaceholderScenes::SPLASH_SCENE);
  EXPECT_FALSE(engine::Input::multiTouchEnabled());
  EXPECT_NE(Fade::FadeManager::Instance(), nullptr);
  EXPECT_NE(FadeController::Instance(), nullptr);
  EXPECT_NE(Vantic::Sound::SoundManager::Instance(), nullptr);
  EXPECT_EQ(SceneController::PrevSceneName(), SceneController::NONE);
  EXPECT_FALSE(CanvasOn());
  // The history's first screen is the splash, and nothing is unloaded by hand on the first move.
  auto* handler = Vantic::SceneTransitioner::GetHandler();
  EXPECT_EQ(handler->chainData()->sceneName, PlaceholderScenes::SPLASH_SCENE);
  EXPECT_FALSE(handler->chainData()->isLoaded);

  Initialize::RuntimeInitializeApplication();  // already there: nothing is loaded
  app.Step(kFrame);
  EXPECT_EQ(engine::SceneManager::FindObjectsOfType<SceneController>().size(), 1u);

  // The splash moves on by itself; afterwards the system scene lives on in the surviving objects.
  ASSERT_TRUE(app.RunUntil([] { return Active() == SceneController::TITLE_SCENE; }, 5.0f, kFrame));
  EXPECT_GT(engine::Time::time(), PlaceholderScenes::SPLASH_SECONDS);
  ASSERT_TRUE(Idle());
  EXPECT_FALSE(engine::SceneManager::GetSceneByName(Initialize::InitializeSceneName).IsValid());
  Initialize::RuntimeInitializeApplication();
  app.Step(kFrame);
  EXPECT_EQ(engine::SceneManager::FindObjectsOfType<SceneController>().size(), 1u);
  EXPECT_EQ(engine::SceneManager::FindObjectsOfType<Fade::FadeManager>().size(), 1u);
}

TEST_F(FlowTest, SplashSkipWorksFromHalfASecondAndMovesOnce) {
  auto* skip = engine::GameObject::Find("SkipButton")->GetComponent<engine::Button>();
  app.RunFor(0.3f, kFrame);
  skip->Press();  // too early: nothing
  app.RunFor(0.1f, kFrame);
  EXPECT_FALSE(controller->IsMoving());
  app.RunFor(0.2f, kFrame);
  skip->Press();
  EXPECT_TRUE(controller->IsMoving());
  ASSERT_TRUE(Idle());
  EXPECT_EQ(Active(), SceneController::TITLE_SCENE);
  app.RunFor(4.0f, kFrame);  // past the splash's own timer: no second move
  EXPECT_EQ(SceneController::PrevSceneName(), PlaceholderScenes::SPLASH_SCENE);
  EXPECT_EQ(Active(), SceneController::TITLE_SCENE);
}

TEST_F(FlowTest, EveryMoveOfTheTableRunsBehindTheFade) {
  struct Move {
    const char* to;
    bool manual;
  };
  const std::vector<Move> moves = {
      {"Title", false},  {"Home", false},   {"Library", false}, {"Search", false}, {"Home", false},
      {"Search", false}, {"Collect", true}, {"Collect", true},  {"Search", false}, {"Library", false},
      {"Home", false},   {"Title", false},  {"Title", false},
  };
  for (const Move& m : moves) {
    SCOPED_TRACE(std::string("to ") + m.to);
    std::string from = Active();
    controller->NextScene(m.to, engine::LoadSceneMode::Single, m.manual);
    EXPECT_EQ(SceneController::PrevSceneName(), from);
    EXPECT_TRUE(CanvasOn());
    EXPECT_LT(FadeSize(), FadeDefine::IMAGE_MAX);
    EXPECT_GT(FadeSize(), 14.0f);  // the cover starts from a visible screen
    std::vector<Frame> frames = Watch(5.0f);
    ASSERT_FALSE(frames.empty());
    // Down to covered, then up to visible, never the other way round.
    size_t bottom = 0;
    while (bottom < frames.size() && frames[bottom].size > 0) ++bottom;
    ASSERT_LT(bottom, frames.size()) << "never covered";
    for (size_t i = 1; i < bottom; ++i) EXPECT_LE(frames[i].size, frames[i - 1].size);
    for (size_t i = bottom + 1; i < frames.size(); ++i) EXPECT_GE(frames[i].size, frames[i - 1].size);
    // The new scene arrives while the screen is covered.
    size_t arrival = 0;
    while (arrival < frames.size() && !(frames[arrival].scene == m.to && arrival >= bottom)) ++arrival;
    ASSERT_LT(arrival, frames.size());
    for (size_t i = 0; i < bottom; ++i) EXPECT_EQ(frames[i].scene, from);
    EXPECT_LE(frames[arrival].size, 1.0f);
    // A manual move stays covered until the sifting scene says it is ready (0.1 s).
    size_t covered = 0;
    for (size_t i = arrival; i < frames.size() && frames[i].size == 0; ++i) ++covered;
    if (m.manual) {
      EXPECT_GE(covered, 5u);
    }
    EXPECT_EQ(frames.back().size, FadeDefine::IMAGE_MAX);
    EXPECT_FALSE(frames.back().canvas);
    EXPECT_EQ(Active(), m.to);
  }
  // However many moves: one system scene.
  EXPECT_EQ(engine::SceneManager::FindObjectsOfType<SceneController>().size(), 1u);
}

TEST_F(FlowTest, AMoveToCollectStaysCoveredUntilTheSceneUncovers) {
  engine::SceneManager::Register(SceneController::CORRECT_SCENE, [](engine::Scene) {
    engine::GameObject::Create("RoundNotReady");
  });
  controller->NextScene(SceneController::CORRECT_SCENE, engine::LoadSceneMode::Single, true);
  app.RunFor(3.0f, kFrame);
  EXPECT_EQ(Active(), SceneController::CORRECT_SCENE);
  EXPECT_TRUE(CanvasOn());
  EXPECT_EQ(FadeSize(), FadeDefine::IMAGE_MIN);
  controller->FadeOut();
  EXPECT_TRUE(Idle());
  EXPECT_EQ(FadeSize(), FadeDefine::IMAGE_MAX);
}

// An uncover asked for before the new scene has arrived (a late call of the scene being left)
// neither opens the screen during the cover or the load nor ends a move that waits for its
// scene's own uncover.
TEST_F(FlowTest, AnUncoverAskedForBeforeTheSceneArrivesIsIgnored) {
  engine::SceneManager::Register(SceneController::CORRECT_SCENE, [](engine::Scene) {
    engine::GameObject::Create("RoundNotReady");
  });
  auto* handler = Vantic::SceneTransitioner::GetHandler();
  for (bool manual : {false, true}) {
    SCOPED_TRACE(manual ? "manual uncover" : "automatic uncover");
    const char* target = manual ? SceneController::CORRECT_SCENE : SceneController::HOME_SCENE;
    controller->NextScene(target, engine::LoadSceneMode::Single, manual);
    app.RunFor(0.2f, kFrame);
    controller->FadeOut();  // while covering
    ASSERT_TRUE(app.RunUntil([handler] { return handler->isSceneLoading(); }, 2.0f, kFrame));
    controller->FadeOut();  // while loading
    float sizeBeforeArrival = -1;
    while (Active() != target && engine::Time::time() < 30.0f) {
      sizeBeforeArrival = FadeSize();
      app.Step(kFrame);
    }
    ASSERT_EQ(Active(), target);
    EXPECT_EQ(sizeBeforeArrival, FadeDefine::IMAGE_MIN);
    if (manual) {
      app.RunFor(1.0f, kFrame);
      EXPECT_EQ(FadeSize(), FadeDefine::IMAGE_MIN);
      EXPECT_TRUE(CanvasOn());
      controller->FadeOut();  // the arrived scene's own call
    }
    ASSERT_TRUE(Idle());
    EXPECT_EQ(FadeSize(), FadeDefine::IMAGE_MAX);
  }
}

TEST_F(FlowTest, MovesRequestedWhileAMoveRunsAreDropped) {
  controller->NextScene(SceneController::HOME_SCENE);
  app.RunFor(0.2f, kFrame);
  controller->NextScene(SceneController::LIBERARY_SCENE);  // while covering
  EXPECT_EQ(SceneController::PrevSceneName(), PlaceholderScenes::SPLASH_SCENE);
  auto* handler = Vantic::SceneTransitioner::GetHandler();
  ASSERT_TRUE(app.RunUntil([handler] { return handler->isSceneLoading(); }, 2.0f, kFrame));
  controller->NextScene(SceneController::SEARCH_SCENE);  // while loading
  ASSERT_TRUE(Idle());
  EXPECT_EQ(Active(), SceneController::HOME_SCENE);
  app.RunFor(1.0f, kFrame);
  EXPECT_EQ(Active(), SceneController::HOME_SCENE);
  EXPECT_FALSE(CanvasOn());
}

TEST_F(FlowTest, IsSameSceneComparesWithTheActiveScene) {
  EXPECT_FALSE(controller->IsSameScene(""));
  EXPECT_TRUE(controller->IsSameScene(PlaceholderScenes::SPLASH_SCENE));
  EXPECT_FALSE(controller->IsSameScene("splash"));
  EXPECT_FALSE(controller->IsSameScene(Initialize::InitializeSceneName));
  controller->PrevSceneChange();
  EXPECT_EQ(SceneController::PrevSceneName(), PlaceholderScenes::SPLASH_SCENE);
}

TEST_F(FlowTest, AFrameLongerThanAFadeCompletesItInOneUpdate) {
  auto* fade = Fade::FadeManager::Instance();
  fade->OnStart(std::make_shared<Fade::FadeIn>());
  EXPECT_TRUE(fade->IsActive());
  app.Step(0.6f);
  EXPECT_EQ(FadeSize(), FadeDefine::IMAGE_MIN);
  app.Step(kFrame);
  EXPECT_FALSE(fade->IsActive());
}

TEST_F(FlowTest, ACoverRestartedMidwayBeginsAgainFromAVisibleScreen) {
  auto* fade = Fade::FadeManager::Instance();
  fade->OnStart(std::make_shared<Fade::FadeIn>());
  app.RunFor(0.3f, kFrame);
  fade->OnStart(std::make_shared<Fade::FadeIn>());
  EXPECT_GT(FadeSize(), 14.0f);
  // One effect drives the value: the cover takes its full half second again.
  app.RunFor(0.4f, kFrame);
  EXPECT_TRUE(fade->IsActive());
  EXPECT_GT(FadeSize(), 0.0f);
  app.RunFor(0.2f, kFrame);
  EXPECT_FALSE(fade->IsActive());
}

TEST_F(FlowTest, FadeActionCoversActsAndUncovers) {
  auto* fc = FadeController::Instance();
  int acted = 0;
  float sizeWhenActing = -1;
  controller->StartCoroutine(fc->FadeActionRoutine([&] {
    ++acted;
    sizeWhenActing = FadeSize();
  }));
  EXPECT_TRUE(CanvasOn());
  EXPECT_TRUE(Idle());
  EXPECT_EQ(acted, 1);
  EXPECT_EQ(sizeWhenActing, FadeDefine::IMAGE_MIN);
  controller->StartCoroutine(fc->FadeActionRoutine(nullptr));  // nothing to run: covers and uncovers
  EXPECT_TRUE(Idle());
  EXPECT_EQ(FadeSize(), FadeDefine::IMAGE_MAX);
  EXPECT_EQ(Active(), PlaceholderScenes::SPLASH_SCENE);
}

}  // namespace
}  // namespace game_test
