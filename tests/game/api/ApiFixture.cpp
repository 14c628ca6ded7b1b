/*
 * Provides the proxy and the fixture behind the API tests. A posted form travels from the client
 * to the proxy, which records it and then either forwards it to the game server or answers with
 * the next queued fault. Handlers run on the HTTP server's threads, so the recorded calls, the
 * faults and the two stop flags share one mutex. The fixture starts server, proxy and app in that
 * order and takes them down in reverse. Its stepping helpers tie the game's simulated time to the
 * real time the network needs.
 */
#include "ApiFixture.h"

#include <atomic>
#include <chrono>

#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/prefs/Prefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "game/api/AccessSystem.h"
#include "game/api/ApiAccess.h"
#include "game/api/AppWebAccess.h"
#include "game/data/Cache.h"
#include "game/data/PrefsData.h"
#include "vantic/net/AccessManager.h"
#include "vantic/net/WebAccess.h"

namespace apitest {

namespace {
// Returns -1 for a character that is not a hex digit, which Unescape uses to recognise a broken
// escape.
int FromHex(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}
// Undoes URL encoding: '+' becomes a space and "%2F" becomes 2 * 16 + 15 = 47, a slash. A '%'
// without two hex digits after it is copied unchanged.
std::string Unescape(const std::string& s) {
  std::string out;
  for (size_t i = 0; i < s.size(); ++i) {
    if (s[i] == '+') {
      out += ' ';
    } else if (s[i] == '%' && i + 2 < s.size() && FromHex(s[i + 1]) >= 0 && FromHex(s[i + 2]) >= 0) {
      out += static_cast<char>(FromHex(s[i + 1]) * 16 + FromHex(s[i + 2]));
      i += 2;
    } else {
      out += s[i];
    }
  }
  return out;
}
}  // namespace

Form DecodeForm(const std::string& body) {
  Form form;
  size_t start = 0;
  // With "a=1&b=2" the fields end at 3 and 7, and start moves from 0 to 4 to 8, past the size of
  // 7. An empty body gives an empty form, while a trailing '&' adds one field with an empty name.
  while (start <= body.size() && !body.empty()) {
    size_t end = body.find('&', start);
    if (end == std::string::npos) end = body.size();
    std::string part = body.substr(start, end - start);
    size_t eq = part.find('=');
    // A part without '=' becomes a name with an empty value, because substr(0, npos) takes the
    // whole part.
    form.emplace_back(Unescape(part.substr(0, eq)), eq == std::string::npos ? "" : Unescape(part.substr(eq + 1)));
    start = end + 1;
  }
  return form;
}

std::vector<std::string> Names(const Form& form) {
  std::vector<std::string> out;
  for (const auto& [name, value] : form) out.push_back(name);
  return out;
}

std::string Value(const Form& form, const std::string& name) {
  for (const auto& [n, v] : form)
    if (n == name) return v;
  return {};
}

RecordingProxy::RecordingProxy(int upstreamPort) : upstream_(upstreamPort) {
  server_.Post(R"(/(.*))", [this](const httplib::Request& req, httplib::Response& res) {
    std::optional<std::pair<Fault, std::string>> fault;
    {
      // The lock covers only the recording and the choice of fault. It is released before
      // forwarding, so one slow call does not hold up the others. Faults go to calls in order of
      // arrival.
      std::lock_guard lock(mutex_);
      // The capture group leaves out the leading slash, which is why the tests compare with
      // "user/create".
      calls_.push_back({req.matches[1], req.body});
      if (!faults_.empty()) {
        fault = faults_.front();
        faults_.pop_front();
      }
    }
    if (!fault) {
      httplib::Client upstream("127.0.0.1", upstream_);
      auto r = upstream.Post(req.path, req.body, req.get_header_value("Content-Type"));
      if (!r) {
        // If the game server cannot be reached, the client gets an HTTP error and not a hanging
        // connection.
        res.status = 502;
        return;
      }
      res.status = r->status;
      res.set_content(r->body, "application/json");
      return;
    }
    switch (fault->first) {
      case Fault::Status500:
        res.status = 500;
        res.set_content(R"({"common": {"code": 200}})", "application/json");  // a reply, but the status says no
        return;
      case Fault::Body:
        res.set_content(fault->second, "application/json");
        return;
      case Fault::Hang: {
        std::unique_lock lock(mutex_);
        // Waiting gives up the mutex, so other calls are still recorded and answered meanwhile.
        // The 30 seconds limit the wait if nobody releases it.
        cv_.wait_for(lock, std::chrono::seconds(30), [&] { return released_ || stopping_; });
        return;
      }
    }
  });
  // Binding comes before the thread starts, so the port is known once the constructor returns. The
  // wait for is_running makes sure that calls, and a stop, find the server listening.
  port_ = server_.bind_to_any_port("127.0.0.1");
  thread_ = std::thread([this] { server_.listen_after_bind(); });
  while (!server_.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

RecordingProxy::~RecordingProxy() {
  {
    std::lock_guard lock(mutex_);
    // Wakes hanging handlers before the server is stopped. Otherwise the join would have to wait
    // for them, up to 30 seconds.
    stopping_ = true;
  }
  cv_.notify_all();
  server_.stop();
  thread_.join();
}

void RecordingProxy::Next(Fault fault, std::string body) {
  std::lock_guard lock(mutex_);
  faults_.emplace_back(fault, std::move(body));
}

void RecordingProxy::ReleaseHanging() {
  {
    std::lock_guard lock(mutex_);
    // The flag stays set, so a Hang fault met after this call returns at once as well.
    released_ = true;
  }
  cv_.notify_all();
}

std::vector<Call> RecordingProxy::calls() const {
  std::lock_guard lock(mutex_);
  return calls_;
}

// Binding to port 0 lets the system choose a free port, getsockname reads the number back, and the
// socket is closed without ever listening.
int ClosedPort() {
  int fd = ::socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in addr{};
  addr.sin_family = AF_INET;
  addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  ::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
  socklen_t len = sizeof addr;
  ::getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len);
  ::close(fd);
  return ntohs(addr.sin_port);
}

void ApiTest::SetUp() {
  // The process id separates test programs running at the same time, and the counter separates the
  // tests within one program.
  static std::atomic<int> counter{0};
  dir_ = std::filesystem::temp_directory_path() /
         ("dewlets-api-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
  std::filesystem::remove_all(dir_);
  std::filesystem::create_directories(dir_ / "prefs");
  engine::Prefs::SetFolder(dir_ / "prefs");
  PrefsData::ForgetLoadedState();
  Cache::Clear();

  server::ServerConfig config;
  config.database = "sqlite:" + (dir_ / "server.db").string();
  config.data_dir = server::DefaultDataDir();
  config.threads = 8;
  config.player_requests_per_second = 0;
  config.address_requests_per_second = 0;
  config.random_seed = 7;
  // The server starts first because the proxy needs its port, and the client's host URL in turn
  // needs the proxy's port.
  server_ = std::make_unique<server::GameServer>(config);
  server_->Start();
  proxy_ = std::make_unique<RecordingProxy>(server_->port());
  AppWebAccess::SetHostUrl(proxy_->BaseUrl());

  // Short limits, so a silent server is given up on quickly.
  engine::WebRequestSettings limits;
  limits.connectTimeout = 2;
  limits.totalTimeout = 1;
  limits.lowSpeedTime = 1;
  Vantic::WebAccess::SetRequestSettings(limits);

  ApiAccess::SetSceneChanger([this](const std::string& name) {
    sceneChanges_.push_back(name);
    // Looks at the store before the scene load is started, so tests can tell whether it was wiped
    // before or after the move.
    storeEmptyAtChange_.push_back(engine::Prefs::store().Keys().empty());
    engine::SceneManager::LoadSceneAsync(name);
  });

  app_ = std::make_unique<engine::App>();
  engine::SceneManager::Register("Title", [](engine::Scene) { engine::GameObject::Create("TitleScreen"); });
  engine::SceneManager::Register("Game", [](engine::Scene) { engine::GameObject::Create("GameScreen"); });
  // What the system scene holds, on a persistent object.
  auto* system = engine::GameObject::Create("ServerAccess");
  // The dialogs and the overlay have to survive the change from "Game" to "Title", since tests go
  // on using them afterwards.
  engine::GameObject::DontDestroyOnLoad(system);
  AccessSystem::Parts parts = AccessSystem::Build(*system);
  error_ = parts.errorModal;
  retry_ = parts.retryModal;
  loader_ = parts.loader;
  engine::SceneManager::LoadScene("Game");
  StepFrames(20);  // the dialogs' first hide settles
}

void ApiTest::TearDown() {
  // The app goes first, while the servers its calls talk to still exist. The scene changer
  // captures this fixture, so it is removed before the fixture ends.
  app_.reset();
  proxy_.reset();
  server_.reset();
  ApiAccess::SetSceneChanger(nullptr);
  Vantic::WebAccess::ResetRequestSettings();
  AppWebAccess::SetHostUrl("");
  Cache::Clear();
  PrefsData::ForgetLoadedState();
  // The store is closed before its folder is unset and deleted.
  engine::Prefs::Close();
  engine::Prefs::SetFolder({});
  std::error_code ec;
  std::filesystem::remove_all(dir_, ec);
}

bool ApiTest::StepUntil(const std::function<bool()>& done, double wall) {
  // The limit is real time, since replies come from real threads, while each step advances the
  // game by 1/60 s. The step comes before the test of done, so at least one frame runs even if the
  // condition already holds.
  auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(wall);
  while (std::chrono::steady_clock::now() < end) {
    app_->Step(1.0f / 60.0f);
    if (done()) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return false;
}

void ApiTest::StepFrames(int frames) {
  for (int i = 0; i < frames; ++i) {
    app_->Step(1.0f / 60.0f);
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
}

bool ApiTest::WaitIdle(double wall) {
  return StepUntil([] { return !Vantic::AccessManager::IsRequesting(); }, wall);
}

void ApiTest::Login() {
  bool done = false;
  ApiAccess::Title([&] { done = true; });
  // Title calls back before the request stops counting as outstanding, so the wait for idle has to
  // follow.
  ASSERT_TRUE(StepUntil([&] { return done; }));
  ASSERT_TRUE(WaitIdle());
}

void ApiTest::NextProcess() {
  Cache::Clear();
  PrefsData::ForgetLoadedState();
  engine::Prefs::Close();
}

void ApiTest::Click(engine::Button* button) {
  ASSERT_NE(button, nullptr);
  // Invokes the handlers directly, without any pointer input, so their effects are in place when
  // Click returns.
  button->onClick().Invoke();
}

std::string ApiTest::ActiveScene() const { return engine::SceneManager::GetActiveScene().name(); }

}  // namespace apitest
