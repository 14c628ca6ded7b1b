#pragma once
// A real HTTP server on 127.0.0.1 (a free port, its own thread) that serves files the test
// publishes, each in a chosen way, for the download-cache tests:
//   Ok         200 with the bytes
//   Error500   status 500
//   Truncated  200 with the full Content-Length, then the connection closes halfway
//   Trickle    200, the bytes in 64 KiB pieces 20 ms apart (a slow, large download)
// (the listener that hangs up without answering is HangUpServer, beside HttpTestServer).
#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <map>
#include <mutex>
#include <stdexcept>
#include <string>
#include <thread>

#include <httplib.h>

namespace testsupport {

class ContentServer {
 public:
  enum class Mode { Ok, Error500, Truncated, Trickle };

  ContentServer() {
    server_.Get(R"(/(.+))", [this](const httplib::Request& req, httplib::Response& res) { Serve(req.matches[1], res); });
    // One request per connection: an idle keep-alive connection would hold up stop() for seconds.
    server_.set_keep_alive_max_count(1);
    port_ = server_.bind_to_any_port("127.0.0.1");
    if (port_ <= 0) throw std::runtime_error("content server could not listen");
    thread_ = std::thread([this] { server_.listen_after_bind(); });
    while (!server_.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  ~ContentServer() {
    server_.stop();
    thread_.join();
  }
  ContentServer(const ContentServer&) = delete;
  ContentServer& operator=(const ContentServer&) = delete;

  void Publish(const std::string& path, std::string bytes, Mode mode = Mode::Ok) {
    std::lock_guard lock(mutex_);
    files_[path] = {std::move(bytes), mode};
  }
  void SetMode(const std::string& path, Mode mode) {
    std::lock_guard lock(mutex_);
    files_[path].mode = mode;
  }
  /// "http://127.0.0.1:PORT/" + folder.
  std::string Base(const std::string& folder = "") const {
    return "http://127.0.0.1:" + std::to_string(port_) + "/" + folder;
  }
  /// Requests for `path` so far.
  int Hits(const std::string& path) const {
    std::lock_guard lock(mutex_);
    auto it = hits_.find(path);
    return it == hits_.end() ? 0 : it->second;
  }
  /// Requests for any path so far.
  int TotalHits() const {
    std::lock_guard lock(mutex_);
    int n = 0;
    for (const auto& [path, count] : hits_) n += count;
    return n;
  }
  /// Bytes of Trickle answers sent so far.
  size_t trickled() const { return trickled_.load(); }

 private:
  struct File {
    std::string bytes;
    Mode mode = Mode::Ok;
  };
  void Serve(const std::string& path, httplib::Response& res) {
    File f;
    {
      std::lock_guard lock(mutex_);
      ++hits_[path];
      auto it = files_.find(path);
      if (it == files_.end()) {
        res.status = 404;
        return;
      }
      f = it->second;
    }
    auto body = std::make_shared<std::string>(std::move(f.bytes));
    switch (f.mode) {
      case Mode::Ok: res.set_content(*body, "application/octet-stream"); break;
      case Mode::Error500:
        res.status = 500;
        res.set_content("broken", "text/plain");
        break;
      case Mode::Truncated:
        res.set_content_provider(body->size(), "application/octet-stream",
                                 [body](size_t offset, size_t, httplib::DataSink& sink) {
                                   if (offset > 0) return false;  // hang up with the rest still owed
                                   return sink.write(body->data(), body->size() / 2);
                                 });
        break;
      case Mode::Trickle:
        res.set_content_provider(body->size(), "application/octet-stream",
                                 [this, body](size_t offset, size_t, httplib::DataSink& sink) {
                                   std::this_thread::sleep_for(std::chrono::milliseconds(20));
                                   size_t n = std::min<size_t>(64 * 1024, body->size() - offset);
                                   trickled_ += n;
                                   return sink.write(body->data() + offset, n);
                                 });
        break;
    }
  }

  httplib::Server server_;
  std::thread thread_;
  int port_ = 0;
  mutable std::mutex mutex_;
  std::map<std::string, File> files_;
  std::map<std::string, int> hits_;
  std::atomic<size_t> trickled_{0};
};

}  // namespace testsupport
