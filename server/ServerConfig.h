#pragma once
// Every setting of the game server. The command line of dewlets-server fills it; the game fills
// it to embed the server.
#include <cstdint>
#include <functional>
#include <string>

namespace server {

struct ServerConfig {
  std::string host = "127.0.0.1";  // listening address; plain HTTP only on loopback
  int port = 0;                    // 0 picks a free port (GameServer::port() tells which)
  std::string database;            // "sqlite:PATH" or "postgresql://USER@HOST/DB" (see OpenStorage)
  std::string data_dir;            // folder with the master content JSON files
  std::string tls_cert;            // PEM certificate; with tls_key, serve HTTPS
  std::string tls_key;             // PEM private key
  std::string time_zone;           // zone of "ad_time", "server_time" and the advert day; empty = system's

  int threads = 64;                    // HTTP worker threads; each keep-alive connection holds one
  int keep_alive_seconds = 5;          // idle time before a keep-alive connection is closed
  int keep_alive_max_requests = 1000;  // requests per connection before it is closed
  size_t max_body_bytes = 16 * 1024;

  int64_t token_idle_seconds = 6 * 3600;    // a login token unused this long expires
  int64_t advert_seconds = 10 * 60;         // length of the advert period user/adtime starts
  int advert_daily_limit = 3;               // advert recoveries per player per day
  // A round can be reported / recovered this long after it opened: as long as an idle login
  // lasts, since a round may be paused without limit and the Result screen left open, and a
  // report refused loses the catch.
  int64_t round_lifetime_seconds = 6 * 3600;
  int64_t replay_seconds = 24 * 3600;       // how long an "api_token" keeps its reply

  double player_requests_per_second = 5;  // per player (its identifier digest, whatever token it logs in with)
  double player_burst = 30;
  double address_requests_per_second = 50;  // per client address; 0 turns a limit off
  double address_burst = 200;

  // Addresses of proxies in front of the server (exact, comma-separated; empty: none). Only a
  // request from one of them is taken to come from the address its X-Real-IP header names, for
  // the per-address limit and the log; from anywhere else the header is ignored.
  std::string trusted_proxies;
  size_t pg_max_connections = 16;  // PostgreSQL: connections open at most per server
  int pg_max_attempts = 12;        // PostgreSQL: runs of one request's work when it keeps meeting conflicts

  bool log_requests = true;  // one line per request: path, code, time
  // GET /metrics (Prometheus text), answered only to loopback peers: a proxy in front of the
  // server must not pass the path through (the shipped nginx configuration refuses it).
  bool serve_metrics = true;

  /// Wall clock in unix seconds. Tests replace it to move through days and expiry periods.
  std::function<int64_t()> clock;
  /// Seed of the round draws; 0 seeds from the system's random source.
  uint64_t random_seed = 0;
};

}  // namespace server
