#pragma once
// A real game server on loopback with a real SQLite file, and a small client for it.
#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <httplib.h>
#include <nlohmann/json.hpp>

#include "server/GameServer.h"

namespace servertest {

using Form = std::vector<std::pair<std::string, std::string>>;

/// Percent-encodes a form the way a browser does.
std::string EncodeForm(const Form& form);

/// A random 32-digit lower-case hex text (identifiers and per-request tokens).
std::string RandomHex32();

/// A fresh folder under the system's temp folder, removed with the object.
class TempDir {
 public:
  TempDir();
  ~TempDir();
  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};

struct Player {
  std::string uuid;
  std::string token;
};

class ServerFixture : public ::testing::Test {
 protected:
  // 2026-06-01 12:00:00 UTC: a fixed day, so daily resets and expiry are stepped by the test.
  static constexpr int64_t kStart = 1780315200;

  void SetUp() override;
  void TearDown() override;

  /// Settings of the server under test: the fixture's clock, limits off, seeded draws.
  virtual server::ServerConfig MakeConfig();
  /// (Re)starts the server with `config`.
  void StartServer(server::ServerConfig config);
  void StopServer();

  /// Posts `form` to `path` and returns the parsed reply; fails the test on a transport error,
  /// an HTTP status other than 200 or a body that is not JSON.
  nlohmann::json Call(const std::string& path, const Form& form);
  /// The raw response of a post (for tests that look at bodies byte by byte).
  httplib::Result PostRaw(const std::string& path, const std::string& body);
  /// The "code" of a reply.
  static int Code(const nlohmann::json& reply) { return reply["common"]["code"].get<int>(); }

  /// Registers a new player.
  Player Register();
  /// Logs in again (a fresh token) and returns the reply.
  nlohmann::json Login(Player& p);
  /// The player's counts by species, read through a fresh login.
  std::map<int, int> Counts(Player& p);
  /// Opens a round; returns its Dewlets (fails the test when refused).
  std::vector<int> StartRound(const Player& p, int stage, int spot);
  /// Reports a catch; returns the reply.
  nlohmann::json Report(const Player& p, int spot, const std::vector<int>& ids, const char* path = "collection/getchara");
  /// A form with "auth_token" then `fields` then a fresh "api_token".
  static Form Authed(const Player& p, Form fields);
  /// Form fields "chara_id1".. for `ids`.
  static Form IdFields(const std::vector<int>& ids);

  static std::map<int, int> CountsOf(const nlohmann::json& reply);

  TempDir dir_;
  std::atomic<int64_t> now_{kStart};
  std::unique_ptr<server::GameServer> server_;
  std::unique_ptr<httplib::Client> client_;
};

}  // namespace servertest
