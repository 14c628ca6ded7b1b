#pragma once
// The game's server calls against the real game server on loopback, seen through a recording
// proxy: every form the client posts is kept in order, and the proxy can be told to answer the
// next calls in a faulty way (an HTTP error, a body that is not a reply, no answer at all).
#include <gtest/gtest.h>

#include <condition_variable>
#include <deque>
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include <httplib.h>

#include "engine/core/App.h"
#include "engine/core/Ref.h"
#include "game/api/AccessErrorModal.h"
#include "game/api/AccessRetryModal.h"
#include "game/api/AppAccessLoader.h"
#include "server/GameServer.h"

namespace apitest {

using Form = std::vector<std::pair<std::string, std::string>>;

/// The fields of an URL-encoded form body, in order.
Form DecodeForm(const std::string& body);
/// The field names of a form, in order.
std::vector<std::string> Names(const Form& form);
/// The value of the first field `name` ("" when absent).
std::string Value(const Form& form, const std::string& name);

struct Call {
  std::string path;  // without the leading "/"
  std::string body;
  Form form() const { return DecodeForm(body); }
};

class RecordingProxy {
 public:
  enum class Fault { Status500, Body, Hang };
  explicit RecordingProxy(int upstreamPort);
  ~RecordingProxy();
  RecordingProxy(const RecordingProxy&) = delete;
  RecordingProxy& operator=(const RecordingProxy&) = delete;

  std::string BaseUrl() const { return "http://127.0.0.1:" + std::to_string(port_) + "/"; }
  /// The next call is answered with `fault` instead of being passed on (`body` for Fault::Body,
  /// sent with status 200).
  void Next(Fault fault, std::string body = {});
  /// Lets hanging calls go (they then answer with an empty body).
  void ReleaseHanging();
  /// Every call so far.
  std::vector<Call> calls() const;

 private:
  httplib::Server server_;
  std::thread thread_;
  int port_ = 0;
  int upstream_ = 0;
  mutable std::mutex mutex_;
  std::condition_variable cv_;
  std::vector<Call> calls_;
  std::deque<std::pair<Fault, std::string>> faults_;
  bool released_ = false;
  bool stopping_ = false;
};

/// A port on 127.0.0.1 where nothing listens.
int ClosedPort();

class ApiTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  /// Steps frames (1/60 s of game time, a short real pause between) until `done` or `wall` s.
  bool StepUntil(const std::function<bool()>& done, double wall = 10.0);
  /// Runs `frames` frames with short real pauses.
  void StepFrames(int frames);
  /// Logs in a new player (registers, since the store is fresh) and waits for the reply.
  void Login();
  /// Waits until no call is outstanding.
  bool WaitIdle(double wall = 10.0);
  /// A new start of the game: nothing in memory, the stores reopened from disk.
  void NextProcess();
  /// Clicks a button of a dialog.
  static void Click(engine::Button* button);

  /// The active scene: "Game" (a bare screen) until a failure returns to "Title". The managers,
  /// the overlay and the two dialogs live on a persistent object, as in the system scene.
  std::string ActiveScene() const;

  std::filesystem::path dir_;
  std::unique_ptr<server::GameServer> server_;
  std::unique_ptr<RecordingProxy> proxy_;
  std::unique_ptr<engine::App> app_;
  engine::Ref<AccessErrorModal> error_;
  engine::Ref<AccessRetryModal> retry_;
  engine::Ref<AppAccessLoader> loader_;
  std::vector<std::string> sceneChanges_;
  std::vector<bool> storeEmptyAtChange_;
};

}  // namespace apitest
