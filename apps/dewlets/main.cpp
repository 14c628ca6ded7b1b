// The game's executable: parses the options and hands them to the composition root, which starts
// the embedded game server on loopback (unless --server names another one) and puts the game
// together; then runs it, in a desktop window by default or headless on the virtual clock for
// scripted runs and screenshots.
#include <CLI/CLI.hpp>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <optional>
#include <string>

#include "DemoScene.h"
#include "engine/core/SceneManager.h"
#include "engine/input/MotionSource.h"
#include "engine/net/UrlPolicy.h"
#include "game/app/CollectDirect.h"
#include "game/app/GameMain.h"
#include "game/app/GameSetup.h"
#include "game/nav/Initialize.h"

namespace {

constexpr double kMaxSeconds = 86400;

// The scenes a run may open first (the system scene is never one).
std::string KnownScenes() {
  std::string out;
  for (const auto& n : engine::SceneManager::RegisteredNames())
    if (n != Initialize::InitializeSceneName) out += (out.empty() ? "" : ", ") + n;
  return out;
}

}  // namespace

int main(int argc, char** argv) {
  // The scenes are registered before the options, so --help and --scene can name them.
  RegisterDemoScene();
  Dewlets::RegisterScreens();
  CLI::App cli{"Dewlets: tilt the sieve, find the Dewlets."};
  Dewlets::GameOptions options;
  std::string server;
  cli.add_flag("--headless", options.headless, "Run without a window: render off-screen on the virtual clock");
  cli.add_option("--scene", options.startScene, "First scene to open: " + KnownScenes() +
                                                    " (Collect logs in and opens a round at stage 1, spot 1)")
      ->capture_default_str();
  auto* secondsOpt =
      cli.add_option("--seconds", options.seconds,
                     "Headless: seconds of game time to run (default 1; with --tour the longest the walk may take). "
                     "In a window: quit after this many real seconds")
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
  cli.add_option("--screenshot", options.screenshot, "Write the last frame to this PNG file")
      ->check([](const std::string& p) {
        if (p.empty()) return std::string("the screenshot path is empty");
        auto parent = std::filesystem::path(p).parent_path();
        if (!parent.empty() && !std::filesystem::is_directory(parent))
          return "the folder " + parent.string() + " does not exist";
        return std::string();
      });
  cli.add_option("--tilt", options.tilt, "Where the tilt comes from: " + engine::MotionSourceNames())
      ->capture_default_str()
      ->check([](const std::string& v) {
        return engine::ParseMotionSource(v) ? std::string() : "must be one of: " + engine::MotionSourceNames();
      });
  cli.add_option("--server", server,
                 "Base URL of the game server (https://..., or http:// on loopback); "
                 "without it the game starts its own server on 127.0.0.1")
      ->check([](const std::string& url) {
        // scheme://host[:port]/...; the web layer refuses the same URLs at send time.
        auto sep = url.find("://");
        if (sep == std::string::npos) return std::string("must be a URL such as https://example.org/");
        std::string scheme = url.substr(0, sep);
        std::string rest = url.substr(sep + 3);
        std::string host = rest.substr(0, rest.find_first_of("/?#"));
        if (!host.empty() && host.front() == '[') host = host.substr(0, host.find(']') + 1);
        else host = host.substr(0, host.find(':'));
        if (host.empty()) return std::string("the URL names no host");
        auto why = engine::UrlPolicy::Refusal(scheme, host);
        return why ? *why : std::string();
      });
  cli.add_option("--data", options.dataFolder,
                 "Folder for saved data (preferences and the embedded server's database); "
                 "default: the user data folder");
  cli.add_flag("--tour", options.tour, "Headless: walk every move between the screens by pressing their buttons");
  std::vector<std::string> pressButtons;
  std::vector<float> pressTimes;
  cli.add_option("--press", pressButtons,
                 "Press the button with this object name once its --press-at has passed (may be given again)");
  cli.add_option("--press-at", pressTimes,
                 "Game seconds before the matching --press presses (default: 1, or 1 after the press before)")
      ->check(CLI::NonNegativeNumber);
  cli.add_option("--seed", options.seed, "Seed of the game's randomness")->capture_default_str();
  cli.add_option("--notch", options.notch,
                 "Simulate a phone's cut-out this many pixels wide on the left edge (the bars keep clear of it)")
      ->check(CLI::Range(0.0f, 400.0f));
  try {
    cli.parse(argc, argv);
  } catch (const CLI::ParseError& e) {
    // --help and --version exit 0; every other parse problem is a usage error (status 2).
    int rc = cli.exit(e);
    return rc == 0 ? 0 : 2;
  }
  if (options.headless && secondsOpt->count() == 0 && !options.tour) options.seconds = 1;
  if (pressTimes.size() > pressButtons.size()) {
    std::fprintf(stderr, "--press-at: %zu times for %zu presses\n", pressTimes.size(), pressButtons.size());
    return 2;
  }
  for (size_t i = 0; i < pressButtons.size(); ++i) {
    float at = i < pressTimes.size() ? pressTimes[i] : (i == 0 ? 1.0f : options.presses.back().at + 1.0f);
    options.presses.push_back({pressButtons[i], at});
  }

  if (!engine::SceneManager::IsRegistered(options.startScene) ||
      options.startScene == Initialize::InitializeSceneName) {
    std::fprintf(stderr, "unknown scene '%s' (scenes: %s)\n", options.startScene.c_str(), KnownScenes().c_str());
    return 2;
  }

  Dewlets::SetupOptions setup;
  setup.server = server.empty() ? Dewlets::ServerChoice::Embedded : Dewlets::ServerChoice::Remote;
  setup.serverUrl = server;
  setup.dataFolder = options.dataFolder;
  setup.scriptedAdverts = options.headless;
  std::unique_ptr<Dewlets::Game> game;
  try {
    game = Dewlets::Setup(setup);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "the game could not start: %s\n", e.what());
    return 1;
  }
  if (options.startScene == "Collect") {
    // A round needs the server's round first: open it as the Search screen would — log in,
    // start a round at stage 1, spot 1 — from the title.
    options.startScene = "Title";
    options.onStarted = [] { Dewlets::Collect::OpenDirect(); };
  }

  return Dewlets::RunGame(options);
}
