// The game's executable. Starts the embedded game server on loopback (unless --server names
// another one), wires the server access into the system scene and runs the game: in a desktop
// window by default, or headless on the virtual clock for scripted runs and screenshots.
#include <CLI/CLI.hpp>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "DemoScene.h"
#include "engine/core/Debug.h"
#include "engine/core/SceneManager.h"
#include "engine/input/MotionSource.h"
#include "engine/net/UrlPolicy.h"
#include "engine/platform/Platform.h"
#include "game/api/AccessSystem.h"
#include "game/api/ApiAccess.h"
#include "game/api/AppWebAccess.h"
#include "game/collect/CollectDirect.h"
#include "game/collect/CollectScene.h"
#include "game/home/HomeScene.h"
#include "game/flow/GameMain.h"
#include "game/flow/PlaceholderScenes.h"
#include "game/flow/SceneController.h"
#include "game/flow/SystemScene.h"
#include "server/GameServer.h"

namespace {

constexpr double kMaxSeconds = 86400;

std::string KnownScenes() {
  std::string out;
  for (const auto& n : engine::SceneManager::RegisteredNames()) out += (out.empty() ? "" : ", ") + n;
  return out;
}

// The game's server access lives in the system scene, and its scene changes go through the
// scene controller (behind the fade).
void WireServerAccess(const std::string& baseUrl) {
  AppWebAccess::SetHostUrl(baseUrl);
  ApiAccess::SetSceneChanger([](const std::string& scene) {
    if (auto* c = SceneController::Instance()) c->NextScene(scene);
  });
  SystemScene::AddManager("ServerAccess", [](engine::GameObject& root) { AccessSystem::Build(root); });
}

}  // namespace

int main(int argc, char** argv) {
  CLI::App cli{"Dewlets: tilt the sieve, find the Dewlets."};
  Dewlets::GameOptions options;
  std::string server;
  cli.add_flag("--headless", options.headless, "Run without a window: render off-screen on the virtual clock");
  cli.add_option("--scene", options.startScene, "First scene to open")->capture_default_str();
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

  RegisterDemoScene();
  // The scripted tour walks the screen flow through the stand-in screens; a real run plays the
  // real sifting round, and the stand-in title and search screens talk to the server first.
  if (!options.tour) {
    CollectScene::Register();
    HomeScene::Register();
    PlaceholderScenes::SetTitleAction([] {
      ApiAccess::Title([] {
        if (auto* c = SceneController::Instance()) c->NextScene(SceneController::HOME_SCENE);
      });
    });
    PlaceholderScenes::SetSpotAction([] { Dewlets::Collect::OpenDirect(); });
  }
  Dewlets::RegisterScenes();
  if (!engine::SceneManager::IsRegistered(options.startScene)) {
    std::fprintf(stderr, "unknown scene '%s' (scenes: %s)\n", options.startScene.c_str(), KnownScenes().c_str());
    return 2;
  }

  // The embedded server runs on its own threads for the whole run; the game talks to it over
  // loopback exactly as it would to a remote one.
  std::unique_ptr<server::GameServer> embedded;
  std::string baseUrl = server;
  if (baseUrl.empty()) {
    std::string folder = options.dataFolder.empty() ? engine::Platform::UserDataPath() : options.dataFolder;
    try {
      std::filesystem::create_directories(folder);
      embedded = std::make_unique<server::GameServer>(server::EmbeddedConfig(folder));
      embedded->Start();
      baseUrl = embedded->base_url();
    } catch (const std::exception& e) {
      std::fprintf(stderr, "the embedded game server could not start: %s\n", e.what());
      return 1;
    }
  }
  WireServerAccess(baseUrl);
  if (options.startScene == "Collect") {
    // A round needs the server's round first: open it as the Search screen would — log in,
    // start a round at stage 1, spot 1 — from the title.
    options.startScene = "Title";
    options.onStarted = [] { Dewlets::Collect::OpenDirect(); };
  }

  int rc = Dewlets::RunGame(options);
  if (embedded) embedded->Stop();
  return rc;
}
