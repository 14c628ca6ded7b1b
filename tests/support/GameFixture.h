#pragma once
// The whole game as the composition root puts it together, on the virtual clock: the game server
// embedded on loopback (fixed seed, no rate limit, quiet log) with its database in a scratch
// folder, every screen registered, the system scene with the server access, and a first scene
// opened. The phone lies flat unless a test tilts it. Screens are driven by pressing buttons.
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <thread>

#include "engine/core/App.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/input/ScriptedInput.h"
#include "engine/physics/PhysicsLayers.h"
#include "engine/prefs/Prefs.h"
#include "game/app/ButtonPress.h"
#include "game/app/GameSetup.h"
#include "game/data/Cache.h"
#include "game/data/PrefsData.h"
#include "game/nav/Initialize.h"
#include "game/nav/SystemScene.h"
#include "server/GameServer.h"
#include "server/ServerConfig.h"
#include "tests/support/TempFolder.h"
#include "vantic/net/AccessManager.h"

namespace testsupport {

inline constexpr float kGameFrame = 1.0f / 60.0f;

class GameFixture : public ::testing::Test {
 protected:
  /// Sets the game up and opens `firstScene` with the system scene beside it.
  void StartGame(const std::string& firstScene, uint32_t seed = 4242) {
    engine::Prefs::SetFolder(folder.path() / "prefs");
    PrefsData::ForgetLoadedState();
    Cache::Clear();
    engine::PhysicsLayers::ResetToDefaults();
    Dewlets::SetupOptions options;
    options.dataFolder = folder.path().string();
    options.tuneServer = [](server::ServerConfig& c) {
      c.random_seed = 11;
      c.player_requests_per_second = 0;
      c.log_requests = false;
    };
    game_ = Dewlets::Setup(options);
    engine::AppOptions appOptions;
    appOptions.seed = seed;
    app_ = std::make_unique<engine::App>(appOptions);
    engine::Input::Scripted().SetTilt({0, 0});
    engine::SceneManager::LoadScene(firstScene);
    Initialize::RuntimeInitializeApplication();
    Step();
  }

  void TearDown() override {
    app_.reset();
    game_.reset();
    SystemScene::ClearManagers();
    Cache::Clear();
    PrefsData::ForgetLoadedState();
    engine::Prefs::Close();
    engine::Prefs::SetFolder({});
    engine::PhysicsLayers::ResetToDefaults();
  }

  /// One frame; while a server call is in flight, a short real pause first so its answer can come.
  void Step() {
    if (Vantic::AccessManager::IsRequesting()) std::this_thread::sleep_for(std::chrono::microseconds(300));
    app_->Step(kGameFrame);
  }
  /// Frames until `done` holds (true) or `seconds` of game time have passed and no call is in
  /// flight (false); never longer than 30 s of real time.
  bool StepUntil(const std::function<bool()>& done, float seconds) {
    const double end = engine::Time::timeAsDouble() + seconds;
    const auto wallEnd = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (engine::Time::timeAsDouble() < end || Vantic::AccessManager::IsRequesting()) {
      if (done()) return true;
      if (std::chrono::steady_clock::now() > wallEnd) return false;
      Step();
    }
    return done();
  }
  void Run(float seconds) {
    StepUntil([] { return false; }, seconds);
  }
  /// True once `scene` is the active scene and no move or fade runs.
  static bool SettledOn(const std::string& scene) {
    return engine::SceneManager::GetActiveScene().name() == scene && Dewlets::ScreensSettled();
  }
  /// Presses the named button as soon as it can be pressed (within `seconds`).
  bool PressWhenShown(const std::string& button, float seconds = 5) {
    return StepUntil([&] { return Dewlets::PressButton(button); }, seconds);
  }

  TempFolder folder{"dewlets-game"};
  std::unique_ptr<Dewlets::Game> game_;
  std::unique_ptr<engine::App> app_;
};

}  // namespace testsupport
