/*
 * Runs the HTTP(S) front of the game. The constructor turns settings into loaded content, an open
 * database and the rules, and Start then builds a new listener, installs the routes and launches a
 * listener thread and a maintenance thread. A game request passes the per-address limit, then form
 * parsing, then the rules, and its result code is left in a thread-local variable that the logger
 * reads once the response is done. Stop joins both threads before the listener object goes away,
 * while content, storage and rules live as long as the server, so Start can follow Stop.
 */
#include "server/GameServer.h"

#include <arpa/inet.h>
#include <sys/socket.h>

#include <chrono>
#include <filesystem>

#include <httplib.h>

#include "engine/core/Debug.h"
#include "server/ContentCatalogue.h"
#include "server/DataDir.h"
#include "server/FormData.h"
#include "server/GameRules.h"
#include "server/rules/Endpoints.h"
#include "server/MasterContent.h"
#include "server/Metrics.h"
#include "server/RateLimiter.h"
#include "server/RequestLog.h"
#include "server/Storage.h"
#include "server/TimeZone.h"

namespace server {

namespace {

constexpr auto kMaintenanceEvery = std::chrono::seconds(60);
constexpr const char* kJson = "application/json; charset=utf-8";

// What the request log line needs from the handler, on the thread that serves the request.
thread_local std::chrono::steady_clock::time_point t_started{};
// Reset before routing, because a worker thread serves many requests and an unmatched path would
// otherwise be logged with the previous request's code.
thread_local int t_code = 0;

}  // namespace

std::string DefaultDataDir() { return ChooseDataDir(ThisProcessDataDirPlaces()); }

// Port 0 makes Start take a free port, so the real one is known from port() or base_url() after
// Start. The loopback host is what lets the constructor accept these settings without a
// certificate.
ServerConfig EmbeddedConfig(const std::string& data_folder) {
  ServerConfig c;
  c.host = "127.0.0.1";
  c.port = 0;
  c.database = "sqlite:" + (std::filesystem::path(data_folder) / "server.db").string();
  c.data_dir = DefaultDataDir();
  c.threads = 8;
  c.address_requests_per_second = 0;
  return c;
}

bool IsLoopbackHost(const std::string& host) {
  if (host == "localhost" || host == "::1" || host == "[::1]") return true;
  in_addr v4{};
  if (inet_pton(AF_INET, host.c_str(), &v4) == 1) return (ntohl(v4.s_addr) >> 24) == 127;
  return false;
}

// Settings are checked before anything is loaded, so a bad one fails without touching the
// database. Failures of the loaders are rethrown as ServerStartError, giving callers one type to
// catch.
GameServer::GameServer(ServerConfig config) : config_(std::move(config)) {
  if (config_.database.empty()) throw ServerStartError("no database given (sqlite:PATH or postgresql://...)");
  if (config_.data_dir.empty()) throw ServerStartError("no master content folder given");
  if (config_.tls_cert.empty() != config_.tls_key.empty())
    throw ServerStartError("HTTPS needs both a certificate and a key");
  bool tls = !config_.tls_cert.empty();
  if (!tls && !IsLoopbackHost(config_.host))
    throw ServerStartError("plain HTTP is served only on loopback addresses; give a TLS certificate and key to listen on " +
                           config_.host);
  // This finds a missing file early; whether the pair really works as certificate and key shows in
  // Start.
  for (const auto* f : {&config_.tls_cert, &config_.tls_key})
    if (!f->empty() && !std::filesystem::is_regular_file(*f)) throw ServerStartError("cannot read TLS file " + *f);
  if (config_.threads < 1) throw ServerStartError("the server needs at least one worker thread");
  if (config_.port < 0 || config_.port > 65535) throw ServerStartError("port must be 0..65535");

  TimeZone zone = TimeZone::System();
  if (!config_.time_zone.empty()) {
    std::string why;
    auto named = TimeZone::Load(config_.time_zone, &why);
    if (!named) throw ServerStartError("time zone \"" + config_.time_zone + "\": " + why);
    zone = *named;
  }
  try {
    master_ = std::make_unique<MasterContent>(MasterContent::Load(config_.data_dir));
  } catch (const MasterContentError& e) {
    throw ServerStartError(e.what());
  }
  try {
    content_ = std::make_unique<ContentCatalogue>(ContentCatalogue::Load(config_.data_dir));
  } catch (const std::runtime_error& e) {
    throw ServerStartError(e.what());
  }
  try {
    storage_ = OpenStorage(config_.database, PostgresTuning{config_.pg_max_connections, config_.pg_max_attempts});
  } catch (const std::exception& e) {
    throw ServerStartError(e.what());
  }
  // The rules keep references to config_, the content and the storage. Those members are declared
  // before rules_ and so are destroyed after it; keep that order.
  rules_ = std::make_unique<GameRules>(config_, *master_, *storage_, zone);
  address_limit_ = std::make_unique<RateLimiter>(config_.address_requests_per_second, config_.address_burst);
  metrics_ = std::make_unique<Metrics>();
}

// The threads use members of this object, and destroying a std::thread that is still joinable ends
// the process, so both must be joined first.
GameServer::~GameServer() { Stop(); }

std::string GameServer::ClientAddress(const httplib::Request& req) const {
  if (config_.trusted_proxies.empty() || !req.has_header("X-Real-IP")) return req.remote_addr;
  std::string_view list = config_.trusted_proxies;
  bool trusted = false;
  while (!list.empty() && !trusted) {
    size_t comma = list.find(',');
    // With no comma left, find gives npos and substr takes the whole rest. Entries must equal the
    // peer address exactly, so a space after a comma becomes part of the entry and prevents a
    // match.
    trusted = list.substr(0, comma) == req.remote_addr;
    list = comma == std::string_view::npos ? std::string_view{} : list.substr(comma + 1);
  }
  if (!trusted) return req.remote_addr;
  // Only an address is taken from the header: anything else would let a client forge log text.
  std::string named = req.get_header_value("X-Real-IP");
  in6_addr v6{};
  in_addr v4{};
  if (inet_pton(AF_INET, named.c_str(), &v4) == 1 || inet_pton(AF_INET6, named.c_str(), &v6) == 1) return named;
  return req.remote_addr;
}

void GameServer::InstallRoutes() {
  http_->Get("/healthz", [](const httplib::Request&, httplib::Response& res) {
    t_code = 0;
    res.set_content("ok", "text/plain");
  });
  // The downloadable content: static files from the data folder (see ContentCatalogue).
  http_->Get(R"(/content/.*)", [this](const httplib::Request& req, httplib::Response& res) {
    t_code = 0;
    ContentCatalogue::Answer a = content_->Get(req.path, req.get_header_value("If-None-Match"));
    res.status = a.status;
    for (const auto& [name, value] : a.headers) res.set_header(name, value);
    if (a.status != 304) res.set_content(a.body, a.content_type);
  });
  // The routes keep the handler pointers, so the listed objects must outlive the server.
  for (const EndpointHandler* e : AllEndpoints()) {
    std::string route = "/";
    route += e->path();
    http_->Post(route, [this, e](const httplib::Request& req, httplib::Response& res) {
      Reply reply;
      // The limit comes before parsing, so a refused request costs no parse and no storage work.
      // No HTTP status is set for these refusals: they go out as 200, with the failure told by the
      // body.
      if (!address_limit_->Allow(ClientAddress(req))) {
        metrics_->CountRefused("per_address_limit");
        reply = {ReplyCode::TooManyRequests, rules_->ErrorBody(ReplyCode::TooManyRequests)};
      } else if (auto form = FormData::Parse(req.body)) {
        reply = rules_->Handle(*e, *form);
      } else {
        reply = {ReplyCode::BadRequest, rules_->ErrorBody(ReplyCode::BadRequest)};
      }
      t_code = static_cast<int>(reply.code);
      res.set_content(reply.body, kJson);
    });
  }
  if (config_.serve_metrics) {
    http_->Get("/metrics", [this](const httplib::Request& req, httplib::Response& res) {
      t_code = 0;
      // Tests the direct peer rather than ClientAddress, so an X-Real-IP header has no influence
      // here.
      if (!IsLoopbackHost(req.remote_addr)) {
        res.status = 404;
        return;
      }
      res.set_content(metrics_->Render(storage_->stats()), "text/plain; version=0.0.4; charset=utf-8");
    });
  }
  http_->set_pre_routing_handler([](const httplib::Request&, httplib::Response&) {
    t_started = std::chrono::steady_clock::now();
    t_code = 0;
    // Unhandled tells the library to go on to the normal routes.
    return httplib::Server::HandlerResponse::Unhandled;
  });
  http_->set_exception_handler([this](const httplib::Request&, httplib::Response& res, std::exception_ptr) {
    engine::Debug::LogError("server: a request handler failed");
    t_code = static_cast<int>(ReplyCode::ServerError);
    res.status = 200;
    res.set_content(rules_->ErrorBody(ReplyCode::ServerError), kJson);
  });
  http_->set_logger([this](const httplib::Request& req, const httplib::Response& res) {
    // A zero start time means the pre-routing step did not run for this request, so there is no
    // duration to measure. The start is cleared afterwards so that a later request on this thread
    // cannot inherit it. Metrics take seconds: 12.5 ms is passed as 0.0125.
    double ms = t_started == std::chrono::steady_clock::time_point{}
                    ? 0.0
                    : std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t_started).count();
    t_started = {};
    metrics_->CountRequest(MetricsEndpointName(req.path), res.status, t_code, ms / 1000);
    if (config_.log_requests)
      engine::Debug::Log(FormatRequestLog({req.method, req.path, ClientAddress(req), res.status, t_code, ms}));
  });
}

void GameServer::Start() {
  if (running_) return;
  bool tls = !config_.tls_cert.empty();
  if (tls) {
    auto ssl = std::make_unique<httplib::SSLServer>(config_.tls_cert.c_str(), config_.tls_key.c_str());
    if (!ssl->is_valid()) throw ServerStartError("the TLS certificate or key cannot be used");
    http_ = std::move(ssl);
  } else {
    http_ = std::make_unique<httplib::Server>();
  }
  int threads = config_.threads;
  // The library takes ownership of the returned pool. A kept-alive connection occupies one of its
  // workers until it closes, so the keep-alive limits below also bound how long a client can hold
  // a thread.
  http_->new_task_queue = [threads] { return new httplib::ThreadPool(static_cast<size_t>(threads)); };
  http_->set_keep_alive_timeout(config_.keep_alive_seconds);
  // At least 1, since a negative setting cast to size_t would become a huge count.
  http_->set_keep_alive_max_count(static_cast<size_t>(std::max(1, config_.keep_alive_max_requests)));
  http_->set_payload_max_length(config_.max_body_bytes);
  http_->set_read_timeout(10);
  http_->set_write_timeout(10);
  http_->set_tcp_nodelay(true);
  // Address reuse for quick restarts, but never port sharing: a second server on a taken port
  // must fail rather than split the traffic.
  int listen_fd = -1;
  // The library calls this for each address it tries and stops at the first it can bind, so
  // listen_fd ends up as the bound socket. The lambda refers to a local variable and must be
  // replaced before Start returns, which happens below.
  http_->set_socket_options([&listen_fd](int sock) {
    int yes = 1;
    setsockopt(sock, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
    listen_fd = sock;
  });
  // Routes go in before the listener runs, so no early request misses them.
  InstallRoutes();

  std::string bind_host = config_.host == "[::1]" ? "::1" : config_.host;
  // Both branches reduce failure to port_ == 0, which the check below relies on.
  if (config_.port == 0) {
    port_ = http_->bind_to_any_port(bind_host);
    if (port_ <= 0) port_ = 0;
  } else {
    port_ = http_->bind_to_port(bind_host, config_.port) ? config_.port : 0;
  }
  if (port_ == 0) {
    http_.reset();
    throw ServerStartError("cannot listen on " + config_.host + ":" + std::to_string(config_.port));
  }
  // The library listens with a queue of 5 connections; many clients connecting at once would
  // overflow it and be reset. Listening again on the bound socket only widens the queue.
  if (listen_fd >= 0) ::listen(listen_fd, SOMAXCONN);
  http_->set_socket_options([](int sock) {
    int yes = 1;
    setsockopt(sock, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
  });
  // listen_after_bind blocks until stop, hence its own thread. The loop below polls every
  // millisecond, for up to 10 seconds, until requests are being accepted.
  listener_ = std::thread([this] { http_->listen_after_bind(); });
  auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (!http_->is_running() && std::chrono::steady_clock::now() < deadline)
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  if (!http_->is_running()) {
    http_->stop();
    if (listener_.joinable()) listener_.join();
    http_.reset();
    throw ServerStartError("the listener on " + config_.host + ":" + std::to_string(port_) + " did not start");
  }
  {
    std::lock_guard lock(maintenance_mutex_);
    // An earlier Stop leaves this true, and the new maintenance thread would then exit at once.
    stop_maintenance_ = false;
  }
  maintenance_ = std::thread([this] { MaintenanceLoop(); });
  // Set last: a Start that throws cleans up after itself and leaves running_ false, so Stop then
  // has nothing to do.
  running_ = true;
  engine::Debug::LogFormat("server: listening on {} ({}), {} species", base_url(), tls ? "HTTPS" : "HTTP",
                           master_->species_count());
  if (content_->size() > 0) engine::Debug::LogFormat("server: offering {} content files", content_->size());
}

void GameServer::Stop() {
  if (!running_) return;
  http_->stop();
  if (listener_.joinable()) listener_.join();
  {
    std::lock_guard lock(maintenance_mutex_);
    // Changed under the mutex so the change cannot fall between the maintenance thread's check of
    // the flag and its wait, which would lose the wake-up and delay Stop by up to a minute.
    stop_maintenance_ = true;
  }
  maintenance_wake_.notify_all();
  if (maintenance_.joinable()) maintenance_.join();
  http_.reset();
  running_ = false;
  engine::Debug::Log("server: stopped");
}

StorageStats GameServer::storage_stats() const { return storage_->stats(); }

std::string GameServer::base_url() const {
  // A bare IPv6 host needs brackets to keep its colons apart from the port: "::1" becomes "[::1]",
  // while a host already in brackets stays as it is.
  std::string host = config_.host.find(':') != std::string::npos && config_.host[0] != '[' ? "[" + config_.host + "]"
                                                                                           : config_.host;
  return std::string(config_.tls_cert.empty() ? "http" : "https") + "://" + host + ":" + std::to_string(port_) + "/";
}

// Prunes once right at start, then about once a minute. The mutex is released while pruning, so
// Stop can set the flag meanwhile, though its join still waits for the prune to finish. A failed
// prune is logged and tried again next time, since an exception leaving the thread would end the
// process.
void GameServer::MaintenanceLoop() {
  std::unique_lock lock(maintenance_mutex_);
  while (!stop_maintenance_) {
    lock.unlock();
    try {
      rules_->PruneReplies();
    } catch (const std::exception& e) {
      engine::Debug::LogWarningFormat("server: pruning old replies failed: {}", e.what());
    }
    lock.lock();
    // The predicate is tested before waiting, so a stop requested during the prune ends the loop
    // without a pause.
    maintenance_wake_.wait_for(lock, kMaintenanceEvery, [this] { return stop_maintenance_; });
  }
}

}  // namespace server
