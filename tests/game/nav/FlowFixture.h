#pragma once
// Scene navigation as the game boots: the system scene, stand-in screens for every scene name
// (the sifting scene's stand-in uncovers itself 0.1 s after it arrives, as the round does), the
// splash opened first and the system scene loaded beside it.
#include "tests/game/menus/GameTestSupport.h"

#include <string>
#include <vector>

#include "engine/core/SceneManager.h"
#include "engine/ui/Canvas.h"
#include "game/fade/FadeManager.h"
#include "game/standins/PlaceholderScreen.h"
#include "game/nav/SystemScene.h"
#include "game/nav/Initialize.h"
#include "game/standins/PlaceholderScenes.h"
#include "game/home/HomeScene.h"
#include "game/nav/SceneChanger.h"
#include "game/nav/SceneController.h"
#include "vantic/core/SceneTransitioner.h"

namespace game_test {

class FlowTest : public GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    RegisterStandIns();
    engine::SceneManager::LoadScene(PlaceholderScenes::SPLASH_SCENE);
    Initialize::RuntimeInitializeApplication();
    app.Step(kFrame);
    controller = SceneController::Instance();
    ASSERT_NE(controller, nullptr);
  }

  /// Stand-ins for every scene the game moves to (replacing any a test registered).
  static void RegisterStandIns() {
    SystemScene::Register();
    PlaceholderScenes::RegisterSplash();
    PlaceholderScenes::RegisterTitle({});
    HomeScene::Register();
    PlaceholderScenes::RegisterSearch({});
    PlaceholderScenes::RegisterFooterScreen(SceneController::LIBERARY_SCENE);
    engine::SceneManager::Register(SceneController::CORRECT_SCENE, [](engine::Scene) {
      engine::GameObject::Create("CollectScreen")->AddComponent<PlaceholderScreen>()->uncoverAfter = 0.1f;
    });
  }
  static std::string Active() { return engine::SceneManager::GetActiveScene().name(); }
  static float FadeSize() {
    auto* m = Fade::FadeManager::Instance();
    return m && m->fadeInfo() ? m->fadeInfo()->nowSize : 15.0f;
  }
  bool CanvasOn() const { return controller->sceneChanger->fadeCanvas->gameObject()->activeSelf(); }
  bool Settled() const { return !controller->IsMoving() && !Fade::FadeManager::IsFading(); }
  /// Runs until no move or fade runs and the fade canvas is off (or `timeout` passed).
  bool Idle(float timeout = 5.0f) {
    return app.RunUntil([this] { return Settled() && !CanvasOn(); }, timeout, kFrame);
  }
  /// The move's frames: the fade value and the active scene after each.
  struct Frame {
    float size;
    std::string scene;
    bool canvas;
  };
  std::vector<Frame> Watch(float seconds) {
    std::vector<Frame> out;
    for (float t = 0; t < seconds; t += kFrame) {
      app.Step(kFrame);
      out.push_back({FadeSize(), Active(), CanvasOn()});
      if (Settled() && !CanvasOn()) break;
    }
    return out;
  }

  SceneController* controller = nullptr;
};

}  // namespace game_test
