// dewlets-server: the game server on its own. Serves until SIGINT or SIGTERM, then finishes the
// requests in flight and exits.
#include <CLI/CLI.hpp>

#include <csignal>
#include <cstdio>
#include <string>

#include <pthread.h>

#include "engine/core/Debug.h"
#include "server/GameServer.h"

namespace {

// "HOST:PORT", "[::1]:PORT"; false when malformed.
bool SplitListen(const std::string& text, std::string& host, int& port) {
  // Splits at the last colon, so the colons inside an IPv6 address stay with the host:
  // "[::1]:8080" gives "[::1]" and "8080". Text with no colon, with nothing before it (":8080") or
  // nothing after it ("host:") is refused.
  size_t colon = text.rfind(':');
  if (colon == std::string::npos || colon == 0 || colon + 1 == text.size()) return false;
  host = text.substr(0, colon);
  // The brackets only set an IPv6 address apart from its port, so "[::1]" becomes "::1" here. "[]"
  // becomes empty and is refused by the last test.
  if (host.front() == '[' && host.back() == ']') host = host.substr(1, host.size() - 2);
  std::string digits = text.substr(colon + 1);
  // At most five digits and nothing else, so std::stoi can neither throw nor overflow: the largest
  // value it can meet is 99999, which the range test below refuses. A sign or a space also fails
  // here.
  if (digits.size() > 5 || digits.find_first_not_of("0123456789") != std::string::npos) return false;
  port = std::stoi(digits);
  // Port 0 passes. host and port may already be overwritten when the answer is false, so a caller
  // may use them only after true.
  return port <= 65535 && !host.empty();
}

}  // namespace

// Exit status: 0 after a stop by signal or after --help, 1 when the server cannot start, 2 for a
// usage error.
int main(int argc, char** argv) {
  CLI::App cli{
      "dewlets-server: the Dewlets game server. Answers the game's seven endpoints with one JSON reply format, "
      "keeps every player record in its database, and plays by the master content in --data."};
  server::ServerConfig config;
  // Set before the options are added, because capture_default_str() takes the default shown by
  // --help from the variable's value at that moment.
  config.data_dir = server::DefaultDataDir();
  std::string listen = "127.0.0.1:8080";
  cli.add_option("--listen", listen,
                 "Address and port to serve on, HOST:PORT ([::1]:PORT for IPv6; port 0 picks a free one). Plain "
                 "HTTP is served only on loopback addresses; any other address needs --tls-cert and --tls-key")
      ->capture_default_str();
  cli.add_option("--db", config.database,
                 "Database, as sqlite:PATH (the file is created when missing; kept in WAL mode with full "
                 "synchronous writes), or a PostgreSQL connection URI postgresql://USER@HOST:PORT/DATABASE "
                 "(?host=/run/postgresql for a Unix socket; the tables are created when missing) that several "
                 "servers may share. Leave the password out of the URI: it is read from PGPASSWORD or a password "
                 "file (~/.pgpass, or PGPASSFILE), as other PostgreSQL programs read it; one in the URI is never "
                 "logged")
      ->required();
  cli.add_option("--data", config.data_dir,
                 "Folder with the master content: m_chara.json, m_target_value.json, m_talk.json, m_emotion.json, "
                 "m_time_limit.json and stages.json; checked at start")
      ->capture_default_str();
  cli.add_option("--tls-cert", config.tls_cert, "PEM certificate file: serve HTTPS (needs --tls-key)");
  cli.add_option("--tls-key", config.tls_key, "PEM private key file of the certificate (needs --tls-cert)");
  cli.add_option("--time-zone", config.time_zone,
                 "Time zone of \"ad_time\" and \"server_time\" and of the day the advert count resets by, as a "
                 "zone name such as Asia/Tokyo (default: the system's zone)");
  cli.add_option("--threads", config.threads,
                 "HTTP worker threads; each open keep-alive connection holds one while it is open")
      ->capture_default_str()
      ->check(CLI::Range(1, 4096));
  // The bounds are int64_t values, from 60 seconds to 30 * 86400 = 2592000 seconds, which is
  // thirty days.
  cli.add_option("--token-idle-seconds", config.token_idle_seconds,
                 "A login token expires after this many seconds without use")
      ->capture_default_str()
      ->check(CLI::Range(int64_t{60}, int64_t{30} * 86400));
  cli.add_option("--player-rate", config.player_requests_per_second,
                 "Requests per second allowed per player (bursts of --player-burst); 0 turns the limit off")
      ->capture_default_str()
      ->check(CLI::Range(0.0, 1e6));
  cli.add_option("--player-burst", config.player_burst, "Requests a player may send at once")
      ->capture_default_str()
      ->check(CLI::Range(1.0, 1e6));
  cli.add_option("--address-rate", config.address_requests_per_second,
                 "Requests per second allowed per client address (bursts of --address-burst); 0 turns the limit "
                 "off, as behind a load balancer that hides client addresses")
      ->capture_default_str()
      ->check(CLI::Range(0.0, 1e6));
  cli.add_option("--address-burst", config.address_burst, "Requests one address may send at once")
      ->capture_default_str()
      ->check(CLI::Range(1.0, 1e6));
  cli.add_option("--trust-proxy", config.trusted_proxies,
                 "Addresses of the load balancers in front of the server (comma-separated, exact): a request from "
                 "one of them counts against the per-address limit, and is logged, under the address its X-Real-IP "
                 "header names; from any other peer the header is ignored");
  cli.add_option("--pg-pool", config.pg_max_connections, "PostgreSQL: connections this server opens at most")
      ->capture_default_str()
      ->check(CLI::Range(1, 1024));
  cli.add_option("--pg-attempts", config.pg_max_attempts,
                 "PostgreSQL: how often one request's work runs when it keeps meeting conflicts with other writers "
                 "before it fails with a server error")
      ->capture_default_str()
      ->check(CLI::Range(1, 1000));
  try {
    // The options are bound to the fields of config, so parsing fills it directly. The range
    // checks and the required --db are enforced in here too, and a failure of either arrives as a
    // ParseError.
    cli.parse(argc, argv);
  } catch (const CLI::ParseError& e) {
    // --help exits 0; every other parse problem is a usage error (status 2).
    int rc = cli.exit(e);
    return rc == 0 ? 0 : 2;
  }
  // --listen has no check of its own during parsing, so its form is tested here, with the same
  // exit status as other usage errors.
  if (!SplitListen(listen, config.host, config.port)) {
    std::fprintf(stderr, "--listen: expected HOST:PORT, got \"%s\"\n", listen.c_str());
    return 2;
  }

  // Signals are taken by this thread alone: block them before any server thread starts.
  sigset_t stop_signals;
  sigemptyset(&stop_signals);
  sigaddset(&stop_signals, SIGINT);
  sigaddset(&stop_signals, SIGTERM);
  // Threads inherit the signal mask of the thread that creates them, so the server's threads start
  // with both signals blocked. sigwait() below also needs them blocked: otherwise their default
  // action would end the process without Stop().
  pthread_sigmask(SIG_BLOCK, &stop_signals, nullptr);
  // A write to a connection the client has closed then fails with an error instead of killing the
  // process.
  std::signal(SIGPIPE, SIG_IGN);

  // The log is set up here, before any server thread can write to it.
  engine::Debug::LogFormat("server: starting, content from {}", config.data_dir);
  try {
    server::GameServer game_server(config);
    game_server.Start();
    int signal = 0;
    // Sleeps until one of the two signals is pending. One that came during Start() was held back
    // by the mask and is taken here at once, so an early stop request is not lost.
    sigwait(&stop_signals, &signal);
    engine::Debug::LogFormat("server: signal {} received, stopping", signal);
    game_server.Stop();
  } catch (const server::ServerStartError& e) {
    engine::Debug::LogErrorFormat("server: cannot start: {}", e.what());
    return 1;
  }
  return 0;
}
