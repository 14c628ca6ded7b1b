/*
 * Answers the test requests on a thread of its own, while StepUntil drives the app on the test's
 * thread. Handlers count a hit before they wait, so a held request is already counted. The two
 * flags are shared through the mutex and the condition variable; Release lets held requests go for
 * good, and the destructor wakes every waiting handler.
 */
#include "LoopbackServer.h"

namespace webaccess_test {

LoopbackServer::LoopbackServer() {
  server_.Get("/hello", [this](const httplib::Request&, httplib::Response& res) {
    ++hits_;
    res.set_content("hello", "text/plain");
  });
  server_.Get(R"(/status/(\d+))", [this](const httplib::Request& req, httplib::Response& res) {
    ++hits_;
    res.status = std::stoi(req.matches[1]);
    res.set_content("status", "text/plain");
  });
  server_.Get("/hold", [this](const httplib::Request&, httplib::Response& res) {
    ++hits_;
    Wait();
    res.set_content("released", "text/plain");
  });
  server_.Get("/silent", [this](const httplib::Request&, httplib::Response& res) {
    ++hits_;
    std::unique_lock lock(mutex_);
    cv_.wait(lock, [&] { return stopping_; });
    res.set_content("late", "text/plain");
  });
  // Bound before the thread starts, so Url() has the real port once the constructor is done.
  port_ = server_.bind_to_any_port("127.0.0.1");
  thread_ = std::thread([this] { server_.listen_after_bind(); });
  while (!server_.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

LoopbackServer::~LoopbackServer() {
  {
    std::lock_guard lock(mutex_);
    // Set before stop and join, because a handler still waiting would keep the thread from ending.
    stopping_ = true;
  }
  cv_.notify_all();
  server_.stop();
  thread_.join();
}

std::string LoopbackServer::Url(const std::string& path) const {
  return "http://127.0.0.1:" + std::to_string(port_) + path;
}

void LoopbackServer::Release() {
  {
    std::lock_guard lock(mutex_);
    released_ = true;
  }
  cv_.notify_all();
}

void LoopbackServer::Wait() {
  std::unique_lock lock(mutex_);
  // After 20 s the held request is answered even without a Release, so a failed test cannot hang.
  cv_.wait_for(lock, std::chrono::seconds(20), [&] { return released_ || stopping_; });
}

bool StepUntil(engine::App& app, const std::function<bool()>& done, double wallSeconds) {
  auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(wallSeconds);
  while (std::chrono::steady_clock::now() < end) {
    app.Step(1.0f / 60.0f);
    if (done()) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  return false;
}

}  // namespace webaccess_test
