#pragma once
// The game as it boots: the scenes registered, the splash opened first and the system scene
// loaded beside it.
#include "tests/game/menus/GameTestSupport.h"

#include <string>
#include <vector>

#include "engine/core/SceneManager.h"
#include "engine/ui/Canvas.h"
#include "game/flow/FadeManager.h"
#include "game/flow/GameMain.h"
#include "game/flow/Initialize.h"
#include "game/flow/PlaceholderScenes.h"
#include "game/flow/SceneChanger.h"
#include "game/flow/SceneController.h"
#include "vantic/core/SceneTransitioner.h"

namespace game_test {

class FlowTest : public GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    Dewlets::RegisterScenes();
    PlaceholderScenes::Register(true);  // a test may have replaced one
    engine::SceneManager::LoadScene(PlaceholderScenes::SPLASH_SCENE);
    Initialize::RuntimeInitializeApplication();
    app.Step(kFrame);
    controller = SceneController::Instance();
    ASSERT_NE(controller, nullptr);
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
