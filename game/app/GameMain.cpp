#include "game/app/GameMain.h"

#include <chrono>
#include <cstdio>
#include <memory>
#include <thread>
#include <vector>

#include "engine/core/App.h"
#include "engine/core/Debug.h"
#include "engine/core/EngineSystem.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/input/MotionSource.h"
#include "engine/net/WebRequestSystem.h"
#include "engine/platform/Platform.h"
#include "engine/platform/PlatformEvents.h"
#include "engine/prefs/Prefs.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Screen.h"
#include "game/data/PrefsData.h"
#include "game/app/ButtonPress.h"
#include "game/app/GameSetup.h"
#include "game/app/ScreenTour.h"
#include "game/nav/Initialize.h"
#include "game/menus/DesignResolution.h"
#include "game/menus/settings/DisplaySetting.h"
#include "game/sound/VolumeSetting.h"

namespace Dewlets {

namespace {

constexpr float kDefaultTourSeconds = 300.0f;

// Presses one named button at a given time (screenshots of a dialog or a fade).
class ScriptedPress final : public engine::EngineSystem {
 public:
  ScriptedPress(std::string name, float at) : name_(std::move(name)), at_(at) {}
  void OnEndFrame() override {
    if (pressed_ || engine::Time::time() < at_) return;
    pressed_ = true;
    if (!PressButton(name_)) engine::Debug::LogWarningFormat("no active button named {} to press", name_);
  }

 private:
  std::string name_;
  float at_;
  bool pressed_ = false;
};

// A headless run's virtual clock outruns the network by far: 8 s of play pass in milliseconds,
// before the server's reply to a login is back. While a request is in flight, a headless frame
// therefore takes its real duration, so a reply arrives after as much game time as it took.
class PaceWhileWaiting final : public engine::EngineSystem {
 public:
  void OnEndFrame() override {
    if (engine::WebRequestSystem::Instance().activeCount() == 0) return;
    std::this_thread::sleep_for(std::chrono::duration<float>(engine::Time::unscaledDeltaTime()));
  }
};

// Ends the live loop once `seconds` of real time have passed.
class QuitAfter final : public engine::EngineSystem {
 public:
  explicit QuitAfter(float seconds) : seconds_(seconds) {}
  void OnEndFrame() override {
    if (engine::Time::realtimeSinceStartup() >= seconds_) engine::App::Require().Quit(0);
  }

 private:
  float seconds_;
};

}  // namespace

int RunGame(const GameOptions& options) {
  UseGameIdentity();  // the data folder below is named after the game
  if (!engine::SceneManager::IsRegistered(options.startScene) ||
      options.startScene == Initialize::InitializeSceneName) {
    std::fprintf(stderr, "unknown first scene '%s'\n", options.startScene.c_str());
    return 2;
  }
  if (!engine::Platform::Init(engine::PlatformOptions{options.headless})) {
    std::fprintf(stderr, "the platform could not start (see the log)\n");
    return 1;
  }
  if (!options.dataFolder.empty()) engine::Prefs::SetFolder(options.dataFolder);
  DisplaySetting::Apply();  // text size and reduced motion, as the player left them
  VolumeSetting::SetVolumeLoader([] {
    PrefsData::LoadUserVolume();
    return VolumeSetting::StoredVolumes{PrefsData::BgmVolume(), PrefsData::SeVolume()};
  });

  int rc = 0;
  {
    engine::AppOptions appOptions;
    appOptions.headless = options.headless;
    appOptions.seed = options.seed;
    appOptions.identity = Dewlets::Identity();
    engine::App app(appOptions);
    engine::PlatformEvents::Install();
    engine::Input::Install();
    if (!engine::Input::SetMotionSource(options.tilt))
      engine::Debug::LogWarningFormat("unknown tilt source '{}' (accepted: {}); the automatic one is used",
                                      options.tilt, engine::MotionSourceNames());
    engine::DisplayOptions displayOptions;
    displayOptions.headless = options.headless;
    // The window (or off-screen surface) opens at the size the screens are laid out for.
    displayOptions.width = static_cast<int>(DesignResolution::kWidth);
    displayOptions.height = static_cast<int>(DesignResolution::kHeight);
    engine::RenderSystem* render = engine::RenderSystem::Install(displayOptions);
    if (!render) {
      std::fprintf(stderr, "no display could be opened (see the log)\n");
      rc = 1;
    } else {
      if (options.headless && !options.drawEveryFrame) render->SetRenderingEnabled(false);
      if (options.notch > 0) engine::Screen::SetSimulatedSafeArea({options.notch, 0, 0, 0});
      // The first scene opens as usual and stays active; the system scene joins it.
      engine::SceneManager::LoadScene(options.startScene);
      Initialize::RuntimeInitializeApplication();
      if (options.onStarted) options.onStarted();
      ScreenTour* tour = options.tour ? app.AddSystem<ScreenTour>() : nullptr;
      for (const GameOptions::Press& press : options.presses) app.AddSystem<ScriptedPress>(press.button, press.at);
      if (options.headless) {
        app.AddSystem<PaceWhileWaiting>();
        if (tour) {
          float limit = options.seconds > 0 ? options.seconds : kDefaultTourSeconds;
          if (!app.RunUntil([tour] { return tour->done() && ScreensSettled(); }, limit)) {
            engine::Debug::LogErrorFormat(
                "the scripted walk through the screens did not finish within {:.0f} s of game time; give "
                "--seconds a longer limit",
                limit);
            rc = 1;
          } else if (tour->failed()) {
            rc = 1;
          }
        } else {
          app.RunFor(options.seconds > 0 ? options.seconds : 1.0f);
        }
      } else {
        if (options.seconds > 0) app.AddSystem<QuitAfter>(options.seconds);
        rc = app.Run();
      }
      engine::Debug::LogFormat("ran for {:.2f} s ({} frames), ending on {}", engine::Time::realtimeSinceStartup(),
                               engine::Time::frameCount(), engine::SceneManager::GetActiveScene().name());
      if (!options.screenshot.empty()) {
        if (render->SaveScreenshot(options.screenshot))
          engine::Debug::LogFormat("screenshot written to {}", options.screenshot);
        else
          rc = 1;
      }
    }
  }
  engine::Platform::Shutdown();
  return rc;
}

}  // namespace Dewlets
