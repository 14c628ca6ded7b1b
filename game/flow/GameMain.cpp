#include "game/flow/GameMain.h"

#include <chrono>
#include <cstdio>
#include <memory>
#include <thread>
#include <vector>

#include "engine/core/App.h"
#include "engine/core/Debug.h"
#include "engine/core/EngineSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/net/WebRequestSystem.h"
#include "engine/platform/Platform.h"
#include "engine/platform/PlatformEvents.h"
#include "engine/prefs/Prefs.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/Button.h"
#include "game/data/PrefsData.h"
#include "game/flow/FadeManager.h"
#include "game/flow/Initialize.h"
#include "game/flow/PlaceholderScenes.h"
#include "game/flow/SceneController.h"
#include "game/flow/SystemScene.h"
#include "game/menus/settings/DisplaySetting.h"
#include "game/sound/VolumeSetting.h"

namespace Dewlets {

namespace {

constexpr float kDefaultTourSeconds = 120.0f;
constexpr float kSettleSeconds = 0.6f;  // a scripted tap waits this long after the screen settled

// The first active, interactable button of this object name below `g`.
engine::Button* FindButton(engine::GameObject* g, const std::string& name) {
  if (!g->activeInHierarchy()) return nullptr;
  if (g->name() == name)
    if (auto* b = g->GetComponent<engine::Button>(); b && b->IsInteractable()) return b;
  for (auto& c : g->children())
    if (auto* b = FindButton(c.get(), name)) return b;
  return nullptr;
}

// Presses the button of this object name that a player would see: one on the active screen
// first (the system scene's dialogs reuse names such as "CancelButton"), else any active one.
bool PressButton(const std::string& name) {
  engine::Button* button = nullptr;
  for (engine::GameObject* root : engine::SceneManager::GetActiveScene().GetRootGameObjects())
    if ((button = FindButton(root, name))) break;
  if (!button) {
    engine::GameObject* go = engine::GameObject::Find(name);
    button = go ? go->GetComponent<engine::Button>() : nullptr;
  }
  if (!button) return false;
  button->Press();
  return true;
}

bool Settled() {
  SceneController* c = SceneController::Instance();
  return c && !c->IsMoving() && !Fade::FadeManager::IsFading();
}

// Walks the moves between the screens by pressing the buttons a player would press.
class SceneTour final : public engine::EngineSystem {
 public:
  struct Step {
    const char* scene;
    const char* button;
  };

  bool done() const { return next_ >= steps_.size(); }

  void OnEndFrame() override {
    if (done()) return;
    double now = engine::Time::timeAsDouble();
    const Step& step = steps_[next_];
    if (!Settled() || engine::SceneManager::GetActiveScene().name() != step.scene) {
      readySince_ = -1;
      return;
    }
    if (readySince_ < 0) readySince_ = now;
    if (now - readySince_ < kSettleSeconds) return;
    readySince_ = -1;
    if (PressButton(step.button))
      engine::Debug::LogFormat("tour: {} pressed on {}", step.button, step.scene);
    else
      engine::Debug::LogWarningFormat("tour: no button {} on {}; skipped", step.button, step.scene);
    ++next_;
  }

 private:
  std::vector<Step> steps_ = {
      {"Title", "TapArea"},        {"Home", "NoticeButton"},    {"Home", "CloseButton"},
      {"Home", "SearchButton"},    {"Search", "SpotButton"},    {"Collect", "AgainButton"},
      {"Collect", "QuitButton"},   {"Collect", "CancelButton"}, {"Search", "LibraryButton"},
      {"Library", "HomeButton"},   {"Home", "LibraryButton"},   {"Library", "SearchButton"},
      {"Search", "HomeButton"},    {"Home", "HomeButton"},      {"Home", "GuideButton"},
      {"Home", "DecideButton"},    {"Home", "DecideButton"},    {"Home", "DecideButton"},
      {"Home", "SearchButton"},    {"Search", "SpotButton"},    {"Collect", "ReturnButton"},
  };
  size_t next_ = 0;
  double readySince_ = -1;
};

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

void RegisterScenes() {
  SystemScene::Register();
  PlaceholderScenes::Register();
}

int RunGame(const GameOptions& options) {
  RegisterScenes();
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
    engine::App app(appOptions);
    engine::PlatformEvents::Install();
    engine::Input::Install();
    if (!engine::Input::SetMotionSource(options.tilt))
      engine::Debug::LogWarningFormat("unknown tilt source '{}'; the automatic one is used", options.tilt);
    engine::DisplayOptions displayOptions;
    displayOptions.headless = options.headless;
    engine::RenderSystem* render = engine::RenderSystem::Install(displayOptions);
    if (!render) {
      std::fprintf(stderr, "no display could be opened (see the log)\n");
      rc = 1;
    } else {
      if (options.headless && !options.drawEveryFrame) render->SetRenderingEnabled(false);
      // The first scene opens as usual and stays active; the system scene joins it.
      engine::SceneManager::LoadScene(options.startScene);
      Initialize::RuntimeInitializeApplication();
      if (options.onStarted) options.onStarted();
      SceneTour* tour = options.tour ? app.AddSystem<SceneTour>() : nullptr;
      for (const GameOptions::Press& press : options.presses) app.AddSystem<ScriptedPress>(press.button, press.at);
      if (options.headless) {
        app.AddSystem<PaceWhileWaiting>();
        if (tour) {
          float limit = options.seconds > 0 ? options.seconds : kDefaultTourSeconds;
          if (!app.RunUntil([tour] { return tour->done() && Settled(); }, limit)) {
            engine::Debug::LogError("the scripted walk through the screens did not finish in time");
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
