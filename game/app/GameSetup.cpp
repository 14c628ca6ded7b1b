/*
 * Chooses the server, points the client's calls at it and registers the scenes. The server comes
 * first, so a failed start throws before any process-wide setting is changed. The returned Game
 * owns the embedded server and its destructor also clears the wiring, so it must be kept for the
 * whole run.
 */
#include "game/app/GameSetup.h"

#include <filesystem>
#include <stdexcept>
#include <system_error>
#include <utility>

#include "engine/core/GameObject.h"
#include "engine/platform/Platform.h"
#include "engine/ads/AdvertService.h"
#include "engine/ads/ScriptedAdvertService.h"
#include "game/ads/Advertiser.h"
#include "game/api/AccessSystem.h"
#include "game/api/ApiAccess.h"
#include "game/api/AppWebAccess.h"
#include "game/nav/SceneController.h"
#include "game/nav/SystemScene.h"
#include "server/GameServer.h"

namespace Dewlets {

namespace {

std::unique_ptr<server::GameServer> StartEmbedded(const SetupOptions& options) {
  const std::string folder = options.dataFolder.empty() ? engine::Platform::UserDataPath() : options.dataFolder;
  std::error_code ec;
  // An existing folder is not an error here; ec is set only when the folder cannot be made.
  std::filesystem::create_directories(folder, ec);
  if (ec)
    throw std::runtime_error("the data folder " + folder + " cannot be created (" + ec.message() +
                             "): give a writable folder with --data");
  server::ServerConfig config = server::EmbeddedConfig(folder);
  // The hook changes the config after the defaults are filled in and before the server is
  // constructed from it.
  if (options.tuneServer) options.tuneServer(config);
  auto embedded = std::make_unique<server::GameServer>(config);
  embedded->Start();
  return embedded;
}

}  // namespace

Game::Game(std::unique_ptr<server::GameServer> embedded, std::string baseUrl)
    : embedded_(std::move(embedded)), baseUrl_(std::move(baseUrl)) {}

Game::~Game() {
  ApiAccess::SetSceneChanger(nullptr);
  // Cleared before the server stops, so a call created from here on logs that no address is set.
  AppWebAccess::SetHostUrl("");
  if (embedded_) embedded_->Stop();
}

std::unique_ptr<Game> Setup(const SetupOptions& options) {
  std::unique_ptr<server::GameServer> embedded;
  std::string baseUrl;
  switch (options.server) {
    case ServerChoice::Embedded:
      embedded = StartEmbedded(options);
      baseUrl = embedded->base_url();
      break;
    case ServerChoice::Remote:
      if (options.serverUrl.empty()) throw std::runtime_error("a remote game server needs its URL (--server URL)");
      baseUrl = options.serverUrl;
      break;
    case ServerChoice::None:
      break;
  }

  // The server access lives in the system scene; its scene changes go through the scene
  // controller, behind the fade.
  SystemScene::ClearManagers();
  // The list was emptied just above, so a second Setup in one process does not add these managers
  // twice.
  SystemScene::AddManager("ServerAccess", [](engine::GameObject& root) { AccessSystem::Build(root); });
  SystemScene::AddManager("Advertiser", Advertiser::Build);
  if (options.scriptedAdverts) engine::AdvertService::Use<engine::ScriptedAdvertService>();
  // SetHostUrl adds a missing trailing slash to its own copy, so hostUrl() and Game::baseUrl() can
  // differ by that slash.
  AppWebAccess::SetHostUrl(baseUrl);
  // The controller is looked up at each change because it need not exist yet during Setup; without
  // one the request is dropped.
  ApiAccess::SetSceneChanger([](const std::string& scene) {
    if (auto* c = SceneController::Instance()) c->NextScene(scene);
  });
  RegisterScreens();
  return std::make_unique<Game>(std::move(embedded), std::move(baseUrl));
}

}  // namespace Dewlets
