// The game's executable. Opens a scene in a desktop window (the default) or headless, where a
// fixed stretch of game time runs on the virtual clock and the last frame can be saved as a PNG.
#include <CLI/CLI.hpp>

#include <cstdio>
#include <filesystem>
#include <string>

#include "DemoScene.h"
#include "engine/core/App.h"
#include "engine/core/Debug.h"
#include "engine/core/EngineSystem.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/input/MotionSource.h"
#include "engine/platform/Platform.h"
#include "engine/platform/PlatformEvents.h"
#include "engine/render/RenderSystem.h"

namespace {

constexpr double kMaxSeconds = 86400;

// Ends the live loop once `seconds` of real time have passed (windowed runs with --seconds).
class QuitAfter final : public engine::EngineSystem {
 public:
  explicit QuitAfter(float seconds) : seconds_(seconds) {}
  void OnEndFrame() override {
    if (engine::Time::realtimeSinceStartup() >= seconds_) engine::App::Require().Quit(0);
  }

 private:
  float seconds_;
};

std::string KnownScenes() {
  std::string out;
  for (const auto& n : engine::SceneManager::RegisteredNames()) out += (out.empty() ? "" : ", ") + n;
  return out;
}

}  // namespace

int main(int argc, char** argv) {
  CLI::App cli{"Dewlets: tilt the sieve, find the Dewlets."};
  bool headless = false;
  float seconds = 1.0f;
  std::string scene = "Demo";
  std::string screenshot;
  cli.add_flag("--headless", headless, "Run without a window: render off-screen on the virtual clock");
  cli.add_option("--scene", scene, "Scene to open")->capture_default_str();
  auto* secondsOpt = cli.add_option("--seconds", seconds,
                                    "Seconds of game time to run headless (default 1); in a window, quit after "
                                    "this many real seconds")
                         ->check(CLI::Validator(
                             [](const std::string& v) {
                               // Bounded so a typo cannot start a run that never ends.
                               double d = 0;
                               if (!CLI::detail::lexical_cast(v, d) || !(d > 0) || d > kMaxSeconds)
                                 return "must be a number of seconds above 0 and at most " +
                                        std::to_string(static_cast<int>(kMaxSeconds));
                               return std::string();
                             },
                             "SECONDS"));
  cli.add_option("--screenshot", screenshot, "Write the last frame to this PNG file")->check([](const std::string& p) {
    if (p.empty()) return std::string("the screenshot path is empty");
    auto parent = std::filesystem::path(p).parent_path();
    if (!parent.empty() && !std::filesystem::is_directory(parent))
      return "the folder " + parent.string() + " does not exist";
    return std::string();
  });
  std::string tilt = "auto";
  cli.add_option("--tilt", tilt, "Where the tilt comes from: " + engine::MotionSourceNames())
      ->capture_default_str()
      ->check([](const std::string& v) {
        return engine::ParseMotionSource(v) ? std::string()
                                            : "must be one of: " + engine::MotionSourceNames();
      });
  try {
    cli.parse(argc, argv);
  } catch (const CLI::ParseError& e) {
    // --help and --version exit 0; every other parse problem is a usage error (status 2).
    int rc = cli.exit(e);
    return rc == 0 ? 0 : 2;
  }

  RegisterDemoScene();
  if (!engine::SceneManager::IsRegistered(scene)) {
    std::fprintf(stderr, "unknown scene '%s' (scenes: %s)\n", scene.c_str(), KnownScenes().c_str());
    return 2;
  }

  if (!engine::Platform::Init(engine::PlatformOptions{headless})) {
    std::fprintf(stderr, "the platform could not start (see the log)\n");
    return 1;
  }
  int rc = 0;
  {
    engine::AppOptions appOptions;
    appOptions.headless = headless;
    engine::App app(appOptions);
    engine::PlatformEvents::Install();
    engine::Input::Install();
    engine::Input::SetMotionSource(tilt);
    engine::DisplayOptions displayOptions;
    displayOptions.headless = headless;
    engine::RenderSystem* render = engine::RenderSystem::Install(displayOptions);
    if (!render) {
      std::fprintf(stderr, "no display could be opened (see the log)\n");
      rc = 1;
    } else {
      engine::SceneManager::LoadScene(scene);
      if (headless) {
        app.RunFor(seconds);
      } else {
        if (secondsOpt->count() > 0) app.AddSystem<QuitAfter>(seconds);
        rc = app.Run();
      }
      engine::Debug::LogFormat("ran scene {} for {:.2f} s ({} frames)", scene, engine::Time::realtimeSinceStartup(),
                               engine::Time::frameCount());
      if (!screenshot.empty()) {
        if (render->SaveScreenshot(screenshot))
          engine::Debug::LogFormat("screenshot written to {}", screenshot);
        else
          rc = 1;
      }
    }
  }
  engine::Platform::Shutdown();
  return rc;
}
