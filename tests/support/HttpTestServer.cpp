#include "tests/support/HttpTestServer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <stdexcept>

#include <nlohmann/json.hpp>

namespace testsupport {

HttpTestServer::HttpTestServer() { Start(std::make_unique<httplib::Server>(), false); }

HttpTestServer::HttpTestServer(const std::string& certFile, const std::string& keyFile) {
  Start(std::make_unique<httplib::SSLServer>(certFile.c_str(), keyFile.c_str()), true);
}

void HttpTestServer::Start(std::unique_ptr<httplib::Server> server, bool tls) {
  server_ = std::move(server);
  tls_ = tls;
  // Also catches a certificate or key that the TLS server could not load.
  if (!server_->is_valid()) throw std::runtime_error("test server could not be created");
  auto& s = *server_;
  s.Get("/hello", [this](const httplib::Request&, httplib::Response& res) {
    ++hits_;
    res.set_content("hello dewlets", "text/plain");
  });
  s.Get(R"(/status/(\d+))", [this](const httplib::Request& req, httplib::Response& res) {
    ++hits_;
    // The number in the path becomes the status, so /status/503 answers 503 with a small JSON
    // body.
    res.status = std::stoi(req.matches[1]);
    res.set_content(R"({"error":"status )" + std::string(req.matches[1]) + R"("})", "application/json");
  });
  s.Post("/echo", [this](const httplib::Request& req, httplib::Response& res) {
    ++hits_;
    nlohmann::json fields = nlohmann::json::object();
    // Each field becomes a list, so repeated names all survive: a=1&a=2 gives "a": ["1", "2"].
    for (const auto& [name, value] : req.params) fields[name].push_back(value);
    nlohmann::json out = {{"body", req.body}, {"content_type", req.get_header_value("Content-Type")}, {"fields", fields}};
    res.set_content(out.dump(), "application/json");
  });
  s.Get("/slow", [this](const httplib::Request&, httplib::Response& res) {
    ++hits_;
    // Sends 1000 bytes as five pieces of 200, the first at once and the others 80 ms apart, about
    // 320 ms in all. The letter follows the offset: offset 400 gives 'a' + 2, so the third piece
    // is all c.
    res.set_content_provider(1000, "text/plain", [](size_t offset, size_t, httplib::DataSink& sink) {
      if (offset > 0) std::this_thread::sleep_for(std::chrono::milliseconds(80));
      std::string piece(200, static_cast<char>('a' + offset / 200));
      return sink.write(piece.data(), piece.size());
    });
  });
  s.Get("/truncated", [this](const httplib::Request&, httplib::Response& res) {
    ++hits_;
    // Promises 100 bytes and delivers 40, so the client sees the body end early.
    res.set_content_provider(100, "text/plain", [](size_t offset, size_t, httplib::DataSink& sink) {
      if (offset > 0) return false;  // hang up with 60 bytes still owed
      std::string piece(40, 'x');
      return sink.write(piece.data(), piece.size());
    });
  });
  s.Get("/silent", [this](const httplib::Request&, httplib::Response& res) {
    ++hits_;
    // The 30 seconds are a ceiling for a test that never calls Release; the handler thread would
    // otherwise wait until the server is destroyed.
    WaitUntilReleased(std::chrono::seconds(30));
    res.set_content("too late", "text/plain");
  });
  s.Get("/hold", [this](const httplib::Request&, httplib::Response& res) {
    ++hits_;
    WaitUntilReleased(std::chrono::seconds(30));
    res.set_content("released", "text/plain");
  });
  s.Get("/big", [this](const httplib::Request&, httplib::Response& res) {
    ++hits_;
    res.set_content(std::string(4096, 'b'), "text/plain");
  });
  s.Get("/redirect-http", [this](const httplib::Request&, httplib::Response& res) {
    ++hits_;
    // The scheme is fixed to http even when this server speaks TLS, so an https client is sent to
    // an unencrypted address.
    res.set_redirect("http://127.0.0.1:" + std::to_string(port_) + "/hello");
  });

  s.Get(R"(/redirect/(\d+))", [this](const httplib::Request& req, httplib::Response& res) { Redirect(req, res); });
  s.Post(R"(/redirect/(\d+))", [this](const httplib::Request& req, httplib::Response& res) { Redirect(req, res); });
  // Repeats the method and body it received, which shows whether a redirected POST arrived as a
  // POST or became a GET.
  auto landing = [this](const httplib::Request& req, httplib::Response& res) {
    ++hits_;
    res.set_content("landed " + req.method + " " + req.body, "text/plain");
  };
  s.Get("/landing", landing);
  s.Post("/landing", landing);

  // The port is known before the thread starts, so handlers that build addresses from port_ never
  // see it unset.
  port_ = s.bind_to_any_port("127.0.0.1");
  if (port_ <= 0) throw std::runtime_error("test server could not bind");
  // The thread uses the server through a reference, which holds because the destructor joins the
  // thread before server_ is destroyed.
  thread_ = std::thread([&s] { s.listen_after_bind(); });
  while (!s.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

HttpTestServer::~HttpTestServer() {
  {
    // The flag changes under the mutex so that a handler between its check and its sleep cannot
    // miss the wake-up. It is set before stop, or a held request could delay the join for up to 30
    // seconds.
    std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  cv_.notify_all();
  server_->stop();
  if (thread_.joinable()) thread_.join();
}

void HttpTestServer::Redirect(const httplib::Request& req, httplib::Response& res) {
  ++hits_;
  res.status = std::stoi(req.matches[1]);
  res.set_header("Location", Url("/landing", "localhost"));
  res.set_content("moved", "text/plain");
}

std::string HttpTestServer::Url(std::string_view path, std::string_view host) const {
  return std::string(tls_ ? "https://" : "http://") + std::string(host) + ":" + std::to_string(port_) +
         std::string(path);
}

void HttpTestServer::Release() {
  {
    std::lock_guard lock(mutex_);
    // The flag stays set, so later requests to the held routes are answered at once.
    released_ = true;
  }
  cv_.notify_all();
}

void HttpTestServer::WaitUntilReleased(std::chrono::seconds limit) {
  std::unique_lock lock(mutex_);
  // The condition is checked before sleeping and after each wake-up, so a Release that came first
  // is not lost. A timeout returns just like a release.
  cv_.wait_for(lock, limit, [this] { return released_ || stopping_; });
}

HangUpServer::HangUpServer() {
  fd_ = socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in addr{};
  addr.sin_family = AF_INET;
  addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t len = sizeof addr;
  // The port was left at zero, so bind lets the system choose one and getsockname reads it back.
  if (fd_ < 0 || bind(fd_, reinterpret_cast<sockaddr*>(&addr), len) != 0 || listen(fd_, 16) != 0 ||
      getsockname(fd_, reinterpret_cast<sockaddr*>(&addr), &len) != 0)
    throw std::runtime_error("hang-up server could not listen");
  port_ = ntohs(addr.sin_port);
  thread_ = std::thread([this] {
    while (!stop_) {
      pollfd p{fd_, POLLIN, 0};
      // Wakes every 20 ms without a connection, so the loop notices stop_ soon after it is set.
      if (poll(&p, 1, 20) <= 0) continue;
      int c = accept(fd_, nullptr, nullptr);
      if (c < 0) continue;
      ++accepted_;
      char buf[4096];
      pollfd pc{c, POLLIN, 0};
      // Waits up to two seconds for the request and reads it before closing. Closing with unread
      // bytes would usually send a reset in place of an orderly end.
      if (poll(&pc, 1, 2000) > 0) (void)recv(c, buf, sizeof buf, 0);
      close(c);
    }
  });
}

HangUpServer::~HangUpServer() {
  stop_ = true;
  // The thread is joined before the socket is closed, so it never polls a descriptor that is gone
  // or reused.
  if (thread_.joinable()) thread_.join();
  if (fd_ >= 0) close(fd_);
}

std::string HangUpServer::Url(std::string_view path) const {
  return "http://127.0.0.1:" + std::to_string(port_) + std::string(path);
}

// Binds to a free port to learn its number and releases it without ever listening, so connecting
// there is refused as long as no one else takes the port.
int ClosedPort() {
  int fd = socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in addr{};
  addr.sin_family = AF_INET;
  addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t len = sizeof addr;
  bind(fd, reinterpret_cast<sockaddr*>(&addr), len);
  getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len);
  close(fd);
  return ntohs(addr.sin_port);
}

// The condition is checked before the first frame, so one that already holds returns true without
// a step. The limit counts real time, while each pass adds 1/60 s of game time and sleeps 1 ms to
// give the network threads a chance to run.
bool StepUntil(engine::App& app, const std::function<bool()>& done, double wallSeconds) {
  auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(wallSeconds);
  while (!done()) {
    if (std::chrono::steady_clock::now() > deadline) return false;
    app.Step(1.0f / 60.0f);
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return true;
}

}  // namespace testsupport
