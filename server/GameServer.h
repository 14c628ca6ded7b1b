#pragma once
// The game server: the seven endpoints over HTTP(S) on its own threads, with its storage (SQLite,
// or PostgreSQL shared by several instances) and the master content. dewlets-server wraps it in a
// command line; the game embeds it on loopback:
//
//   server::GameServer server(server::EmbeddedConfig(dataFolder));  // checks content, opens the database
//   server.Start();                       // listening when it returns
//   std::string base = server.base_url(); // "http://127.0.0.1:PORT/"
//   ...
//   server.Stop();                        // or let the destructor do it
#include <atomic>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <stdexcept>
#include <string>
#include <thread>

#include "server/ServerConfig.h"
#include "server/Storage.h"

namespace httplib {
class Server;
struct Request;
}

namespace server {

class ContentCatalogue;
class GameRules;
class MasterContent;
class RateLimiter;
class Metrics;

/// The server cannot run as configured (bad setting, broken content, database, port in use).
class ServerStartError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

/// The master content folder when none is given: the folder DEWLETS_SERVER_DATA names, else
/// resources/ServerData beside the executable, else this build's resources/ServerData, else the
/// source tree's server/data (see DataDir.h).
std::string DefaultDataDir();

/// Settings of the server the game embeds: 127.0.0.1 on a free port, the database
/// "server.db" in `data_folder` (created when missing), the content of DefaultDataDir(), a few
/// worker threads, and no per-address limit (the only client is the game itself).
ServerConfig EmbeddedConfig(const std::string& data_folder);

/// True for a loopback host: "localhost", 127.0.0.0/8 or ::1.
bool IsLoopbackHost(const std::string& host);

class GameServer {
 public:
  /// Checks the settings, loads and validates the master content and opens the database.
  /// Throws ServerStartError with the reason when any of it fails.
  explicit GameServer(ServerConfig config);
  /// Stops the server if it runs.
  ~GameServer();
  GameServer(const GameServer&) = delete;
  GameServer& operator=(const GameServer&) = delete;

  /// Binds the address and starts serving on background threads; returns once requests are
  /// accepted. Throws ServerStartError when the address cannot be bound.
  void Start();
  /// Stops accepting, finishes the requests in flight and joins the threads. Idempotent.
  void Stop();
  /// True between Start and Stop.
  bool running() const { return running_; }

  /// The bound port (useful with port 0); 0 before Start.
  int port() const { return port_; }
  /// The base URL clients use, ending in "/" ("http://127.0.0.1:8080/").
  std::string base_url() const;
  /// The settings in force.
  const ServerConfig& config() const { return config_; }
  /// What the storage did since the server was made (for figures).
  StorageStats storage_stats() const;

 private:
  void InstallRoutes();
  // The client's address: the peer, or the one a trusted proxy names in X-Real-IP.
  std::string ClientAddress(const httplib::Request& req) const;
  void MaintenanceLoop();

  ServerConfig config_;
  std::unique_ptr<MasterContent> master_;
  std::unique_ptr<ContentCatalogue> content_;
  std::unique_ptr<Storage> storage_;
  std::unique_ptr<GameRules> rules_;
  std::unique_ptr<RateLimiter> address_limit_;
  std::unique_ptr<Metrics> metrics_;
  std::unique_ptr<httplib::Server> http_;
  std::thread listener_;
  std::thread maintenance_;
  std::mutex maintenance_mutex_;
  std::condition_variable maintenance_wake_;
  bool stop_maintenance_ = false;
  std::atomic<bool> running_{false};
  int port_ = 0;
};

}  // namespace server
