#pragma once
// The composition root: the one place where the whole game is put together — every screen
// registered, the system scene's persistent managers (the server access among them), and the game
// server the client talks to (the embedded one on loopback, or a remote one). The executable, the
// simulator, the benchmarks and the tests that need the whole game all call Setup.
//
//   Dewlets::SetupOptions o;            // embedded server in the user data folder
//   auto game = Dewlets::Setup(o);      // throws std::runtime_error when the server cannot start
//   Dewlets::RunGame(gameOptions);      // or drive an engine::App yourself
//   // game's destructor stops the embedded server and unwires the server access
#include <functional>
#include <memory>
#include <string>

namespace server {
class GameServer;
struct ServerConfig;
}  // namespace server

namespace Dewlets {

/// Where the game's records live.
enum class ServerChoice {
  /// The game server started in this process on 127.0.0.1, with its database in the data folder.
  Embedded,
  /// The server at `SetupOptions::serverUrl`.
  Remote,
  /// No server at all (the offline round of the simulator and the benchmarks): calls are not
  /// wired, every screen is still registered.
  None,
};

struct SetupOptions {
  ServerChoice server = ServerChoice::Embedded;
  /// Base URL of the remote server (https://..., or http:// on loopback).
  std::string serverUrl;
  /// Folder of the embedded server's database (empty: the user data folder).
  std::string dataFolder;
  /// Adjusts the embedded server's settings before it starts (tests: a fixed seed, no rate
  /// limit, a quiet log).
  std::function<void(server::ServerConfig&)> tuneServer;
  /// Adverts answer at once as watched to the end (off-screen runs have nobody to watch or close
  /// one); otherwise the platform's advert service shows them (on desktop the house advert).
  bool scriptedAdverts = false;
};

/// What a caller keeps while the game runs: the server it talks to.
class Game {
 public:
  Game(std::unique_ptr<server::GameServer> embedded, std::string baseUrl);
  ~Game();
  Game(const Game&) = delete;
  Game& operator=(const Game&) = delete;

  /// Base URL the game's calls go to (empty with ServerChoice::None).
  const std::string& baseUrl() const { return baseUrl_; }
  /// The embedded server, or null when the game talks to a remote one or none.
  server::GameServer* embeddedServer() const { return embedded_.get(); }

 private:
  std::unique_ptr<server::GameServer> embedded_;
  std::string baseUrl_;
};

/// Registers every scene of the game (the system scene and each screen), replacing builders
/// registered before.
void RegisterScreens();

/// Puts the whole game together: registers every scene, adds the server access to the system
/// scene, starts or names the server and points the game's calls at it. Throws
/// std::runtime_error (with the reason and what to do) when the embedded server cannot start.
std::unique_ptr<Game> Setup(const SetupOptions& options);

}  // namespace Dewlets
