#pragma once
// A real HTTP server on 127.0.0.1 (a free port, its own thread) that serves files the test
// publishes, each in a chosen way, for the download-cache tests:
//   Ok         200 with the bytes
//   Error500   status 500
//   Truncated  200 with the full Content-Length, then the connection closes halfway
//   Trickle    200, the bytes in 64 KiB pieces 20 ms apart (a slow, large download)
// and a listener that hangs up on every connection without answering (a reset).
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

// Accepts each connection, reads the request and closes it without a word.
class HangUpListener {
 public:
  HangUpListener() {
    fd_ = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t len = sizeof addr;
    if (fd_ < 0 || ::bind(fd_, reinterpret_cast<sockaddr*>(&addr), len) != 0 || ::listen(fd_, 16) != 0 ||
        ::getsockname(fd_, reinterpret_cast<sockaddr*>(&addr), &len) != 0)
      throw std::runtime_error("hang-up listener could not listen");
    port_ = ntohs(addr.sin_port);
    thread_ = std::thread([this] {
      while (!stop_) {
        pollfd p{fd_, POLLIN, 0};
        if (::poll(&p, 1, 20) <= 0) continue;
        int c = ::accept(fd_, nullptr, nullptr);
        if (c < 0) continue;
        char buf[4096];
        pollfd pc{c, POLLIN, 0};
        if (::poll(&pc, 1, 2000) > 0) (void)::recv(c, buf, sizeof buf, 0);
        linger hard{1, 0};  // a reset rather than an orderly close
        ::setsockopt(c, SOL_SOCKET, SO_LINGER, &hard, sizeof hard);
        ::close(c);
      }
    });
  }
  ~HangUpListener() {
    stop_ = true;
    thread_.join();
    ::close(fd_);
  }
  HangUpListener(const HangUpListener&) = delete;
  HangUpListener& operator=(const HangUpListener&) = delete;
  std::string Base() const { return "http://127.0.0.1:" + std::to_string(port_) + "/"; }

 private:
  int fd_ = -1;
  int port_ = 0;
  std::atomic<bool> stop_{false};
  std::thread thread_;
};

}  // namespace testsupport
