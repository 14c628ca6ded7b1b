#pragma once
// A real HTTP server on 127.0.0.1 for the web layer tests, in its own thread:
//   GET /hello    200 "hello"
//   GET /status/N status N
//   GET /hold     answers "released" once Release() is called
//   GET /silent   never answers (until the server stops)
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

#include <httplib.h>

#include "engine/core/App.h"

namespace webaccess_test {

class LoopbackServer {
 public:
  LoopbackServer();
  ~LoopbackServer();
  LoopbackServer(const LoopbackServer&) = delete;
  LoopbackServer& operator=(const LoopbackServer&) = delete;

  std::string Url(const std::string& path) const;
  void Release();
  int hits() const { return hits_.load(); }

 private:
  void Wait();
  httplib::Server server_;
  std::thread thread_;
  int port_ = 0;
  std::atomic<int> hits_{0};
  std::mutex mutex_;
  std::condition_variable cv_;
  bool released_ = false;
  bool stopping_ = false;
};

/// Steps the app frame by frame (1/60 s of game time each, a short real pause between, so the
/// network moves) until `done` holds or `wallSeconds` passed.
bool StepUntil(engine::App& app, const std::function<bool()>& done, double wallSeconds = 10.0);

}  // namespace webaccess_test
