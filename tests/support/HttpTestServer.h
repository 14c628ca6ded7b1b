#pragma once
// The loopback HTTP(S) test server of every network test (a free port on 127.0.0.1, its own
// thread), with a hang-up listener and a closed port for the failure cases.
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>

#include <httplib.h>

#include "engine/core/App.h"

namespace testsupport {

// An HTTP(S) server with one route per way an answer can go:
//   GET  /hello          200 "hello dewlets"
//   GET  /status/<n>     status n with a small JSON body
//   POST /echo           200, JSON {"body": raw body, "content_type": ..., "fields": {name: [values]}}
//   GET  /slow           200, 1000 bytes with Content-Length, sent in 5 pieces 80 ms apart
//   GET  /truncated      200, Content-Length 100 but only 40 bytes, then the connection closes
//   GET  /silent         reads the request and never answers (until the server stops)
//   GET  /hold           answers "released" only once Release() is called
//   GET  /big            200, 4096 bytes
//   GET  /redirect-http  302 to this server's own http:// /hello
//   GET|POST /redirect/<n>  status n, Location this server's /landing on host "localhost"
//   GET|POST /landing    200 "landed <method> <body>"
class HttpTestServer {
 public:
  /// Plain HTTP on 127.0.0.1.
  HttpTestServer();
  /// HTTPS on 127.0.0.1 with the given PEM certificate and key.
  HttpTestServer(const std::string& certFile, const std::string& keyFile);
  ~HttpTestServer();
  HttpTestServer(const HttpTestServer&) = delete;
  HttpTestServer& operator=(const HttpTestServer&) = delete;

  int port() const { return port_; }
  /// scheme://host:port + path, host defaulting to 127.0.0.1.
  std::string Url(std::string_view path, std::string_view host = "127.0.0.1") const;
  /// Lets /hold answer.
  void Release();
  /// Requests that reached a handler so far.
  int hits() const { return hits_.load(); }

 private:
  void Start(std::unique_ptr<httplib::Server> server, bool tls);
  void WaitUntilReleased(std::chrono::seconds limit);
  void Redirect(const httplib::Request& req, httplib::Response& res);

  std::unique_ptr<httplib::Server> server_;
  std::thread thread_;
  int port_ = 0;
  bool tls_ = false;
  std::atomic<int> hits_{0};
  std::mutex mutex_;
  std::condition_variable cv_;
  bool released_ = false;
  bool stopping_ = false;
};

// A TCP listener that accepts each connection, reads what the client sends and hangs up without
// answering (a server that crashed mid-request).
class HangUpServer {
 public:
  HangUpServer();
  ~HangUpServer();
  HangUpServer(const HangUpServer&) = delete;
  HangUpServer& operator=(const HangUpServer&) = delete;
  std::string Url(std::string_view path) const;
  int accepted() const { return accepted_.load(); }

 private:
  int fd_ = -1;
  int port_ = 0;
  std::atomic<bool> stop_{false};
  std::atomic<int> accepted_{0};
  std::thread thread_;
};

/// A port on 127.0.0.1 where nothing listens.
int ClosedPort();

/// Steps the app one frame at a time (yielding briefly to the network between frames) until
/// `done` holds or `wallSeconds` of real time passed. Returns whether `done` held.
bool StepUntil(engine::App& app, const std::function<bool()>& done, double wallSeconds = 10.0);

}  // namespace testsupport
