// Rounds per second (collection/start + collection/getchara) with many concurrent players on
// keep-alive connections against a SQLite file (or the database --db names), next to a trivial handler of the same HTTP
// library in the same run, and the latency percentiles of both. Also prints how the storage
// grouped its commits and what one synced log write costs on the same disk, which bounds what
// durable commits can reach.
#include <CLI/CLI.hpp>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <random>
#include <thread>
#include <vector>

#include <fcntl.h>
#include <unistd.h>

#include <httplib.h>
#include <nlohmann/json.hpp>
#include <spdlog/sinks/basic_file_sink.h>
#include <spdlog/spdlog.h>

#include "server/GameServer.h"

namespace {

using Clock = std::chrono::steady_clock;

std::string Hex32(std::mt19937_64& rng) {
  static constexpr char kDigits[] = "0123456789abcdef";
  std::string s;
  for (int i = 0; i < 32; ++i) s.push_back(kDigits[rng() % 16]);
  return s;
}

struct Run {
  uint64_t units = 0;     // rounds (or requests for the trivial handler)
  uint64_t requests = 0;
  uint64_t failures = 0;
  std::vector<double> latencies_ms;  // one per request
  double seconds = 0;
};

double Percentile(std::vector<double>& v, double p) {
  if (v.empty()) return 0;
  size_t k = static_cast<size_t>(p * static_cast<double>(v.size() - 1));
  std::nth_element(v.begin(), v.begin() + static_cast<long>(k), v.end());
  return v[k];
}

// Runs `players` threads for `seconds`; each calls `step(player, client, rng, run)` in a loop. Every
// connection is opened and used once before the clock starts, so connection set-up (and the
// listen queue's retries when 64 clients connect at once) is not part of the figures.
template <class Step>
Run Drive(int port, int players, double seconds, Step step) {
  std::atomic<bool> go{false}, stop{false};
  std::atomic<int> ready{0};
  std::vector<Run> runs(static_cast<size_t>(players));
  std::vector<std::thread> threads;
  for (int i = 0; i < players; ++i)
    threads.emplace_back([&, i] {
      httplib::Client c("127.0.0.1", port);
      c.set_keep_alive(true);
      c.set_tcp_nodelay(true);
      c.set_read_timeout(30);
      c.Get("/healthz");
      ++ready;
      while (!go) std::this_thread::yield();
      std::mt19937_64 rng(static_cast<uint64_t>(i) * 7919 + 1);
      while (!stop) step(i, c, rng, runs[static_cast<size_t>(i)]);
    });
  while (ready < players) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  auto started = Clock::now();
  go = true;
  std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
  stop = true;
  for (auto& t : threads) t.join();
  Run total;
  total.seconds = std::chrono::duration<double>(Clock::now() - started).count();
  for (auto& r : runs) {
    total.units += r.units;
    total.requests += r.requests;
    total.failures += r.failures;
    total.latencies_ms.insert(total.latencies_ms.end(), r.latencies_ms.begin(), r.latencies_ms.end());
  }
  return total;
}

// One timed POST; the reply body, or empty on a transport failure.
std::string Post(httplib::Client& c, const char* path, const std::string& body, Run& run) {
  auto t0 = Clock::now();
  auto res = c.Post(path, body, "application/x-www-form-urlencoded");
  run.latencies_ms.push_back(std::chrono::duration<double, std::milli>(Clock::now() - t0).count());
  ++run.requests;
  if (!res || res->status != 200) {
    ++run.failures;
    if (run.failures == 1)
      std::fprintf(stderr, "first failure: %s\n", res ? ("HTTP " + std::to_string(res->status)).c_str() : httplib::to_string(res.error()).c_str());
    return {};
  }
  return res->body;
}

// Milliseconds one commit-sized write takes to reach the disk in `dir`: `pages` log pages
// written in place, then fdatasync, as SQLite's log does once it is reused; median of `runs`.
double SyncedWriteMs(const std::filesystem::path& dir, int pages, int runs) {
  auto path = dir / "sync-probe";
  int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_TRUNC, 0600);
  if (fd < 0) return 0;
  std::vector<char> page(4096 + 24, 1);
  const off_t frame = static_cast<off_t>(page.size());
  for (int i = 0; i < pages; ++i)
    if (::pwrite(fd, page.data(), page.size(), i * frame) < 0) break;
  ::fsync(fd);
  std::vector<double> ms;
  for (int r = 0; r < runs; ++r) {
    auto t0 = Clock::now();
    for (int i = 0; i < pages; ++i)
      if (::pwrite(fd, page.data(), page.size(), i * frame) < 0) break;
    ::fdatasync(fd);
    ms.push_back(std::chrono::duration<double, std::milli>(Clock::now() - t0).count());
  }
  ::close(fd);
  std::filesystem::remove(path);
  return Percentile(ms, 0.5);
}

}  // namespace

int main(int argc, char** argv) {
  CLI::App cli{"bench_server: game server throughput and latency against a trivial handler"};
  int players = 64;
  double seconds = 5;
  int threads = 80;
  bool game_only = false;
  cli.add_option("--players", players, "Concurrent players, one keep-alive connection each")
      ->capture_default_str()
      ->check(CLI::Range(1, 1024));
  cli.add_option("--seconds", seconds, "Length of each measured phase")->capture_default_str()->check(CLI::Range(0.05, 600.0));
  cli.add_option("--threads", threads, "HTTP worker threads of both servers (at least --players)")
      ->capture_default_str()
      ->check(CLI::Range(1, 4096));
  cli.add_flag("--game-only", game_only, "Measure only the game server (for profiling)");
  std::string database;
  cli.add_option("--db", database,
                 "Database of the game server, as dewlets-server --db takes it (default: a fresh SQLite file); "
                 "a PostgreSQL database should be empty");
  try {
    cli.parse(argc, argv);
  } catch (const CLI::ParseError& e) {
    int rc = cli.exit(e);
    return rc == 0 ? 0 : 2;
  }
  threads = std::max(threads, players + 2);  // a keep-alive connection holds its worker

  auto dir = std::filesystem::temp_directory_path() / ("dewlets-bench-" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  // The request log goes to a file, as a deployed server's would, not to the figures.
  spdlog::set_default_logger(spdlog::basic_logger_mt("bench", (dir / "server.log").string(), true));

  // The trivial handler: same library, same thread pool, same connection settings.
  httplib::Server trivial;
  trivial.new_task_queue = [threads] { return new httplib::ThreadPool(static_cast<size_t>(threads)); };
  trivial.set_keep_alive_max_count(1000);
  trivial.set_tcp_nodelay(true);
  trivial.Get("/healthz", [](const httplib::Request&, httplib::Response& res) { res.set_content("ok", "text/plain"); });
  trivial.Post("/trivial", [](const httplib::Request&, httplib::Response& res) { res.set_content("ok", "text/plain"); });
  int trivial_port = trivial.bind_to_any_port("127.0.0.1");
  std::thread trivial_thread([&] { trivial.listen_after_bind(); });
  while (!trivial.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));

  server::ServerConfig config;
  config.host = "127.0.0.1";
  config.database = database.empty() ? "sqlite:" + (dir / "bench.db").string() : database;
  config.data_dir = server::DefaultDataDir();
  config.threads = threads;
  config.player_requests_per_second = 0;
  config.address_requests_per_second = 0;
  server::GameServer game(config);
  game.Start();

  // Players register first (not measured).
  std::vector<std::string> tokens(static_cast<size_t>(players));
  {
    httplib::Client c("127.0.0.1", game.port());
    std::mt19937_64 rng(99);
    for (auto& t : tokens) {
      auto res = c.Post("/user/create", "uuid=" + Hex32(rng) + "&api_token=" + Hex32(rng),
                        "application/x-www-form-urlencoded");
      if (!res) return 1;
      t = nlohmann::json::parse(res->body)["action"]["auth_token"];
    }
  }

  std::string trivial_body = "auth_token=" + std::string(64, 'a') + "&stage_id=1&spot_id=1&api_token=" + std::string(32, 'b');
  Run base;
  if (!game_only)
    base = Drive(trivial_port, players, seconds, [&](int, httplib::Client& c, std::mt19937_64&, Run& run) {
      if (!Post(c, "/trivial", trivial_body, run).empty()) ++run.units;
    });

  Run rounds = Drive(game.port(), players, seconds, [&](int i, httplib::Client& c, std::mt19937_64& rng, Run& run) {
    const std::string& token = tokens[static_cast<size_t>(i)];
    int spot = 1 + static_cast<int>(rng() % 4);
    std::string body = "stage_id=1&spot_id=" + std::to_string(spot) + "&auth_token=" + token + "&api_token=" + Hex32(rng);
    std::string reply = Post(c, "/collection/start", body, run);
    if (reply.empty()) return;
    auto doc = nlohmann::json::parse(reply, nullptr, false);
    if (doc.is_discarded() || doc["common"]["code"] != 200) return void(++run.failures);
    std::string report = "auth_token=" + token + "&spot_id=" + std::to_string(spot);
    int n = 1;
    for (int id : doc["action"]["chara_ids"]) report += "&chara_id" + std::to_string(n++) + "=" + std::to_string(id);
    report += "&api_token=" + Hex32(rng);
    reply = Post(c, "/collection/getchara", report, run);
    if (reply.find("\"code\":200") == std::string::npos) return void(++run.failures);
    ++run.units;
  });

  server::StorageStats storage = game.storage_stats();
  game.Stop();
  trivial.stop();
  trivial_thread.join();

  double base_rps = base.seconds > 0 ? static_cast<double>(base.requests) / base.seconds : 0;
  double base_rounds = base_rps / 2;  // a round is two requests
  double game_rounds = static_cast<double>(rounds.units) / rounds.seconds;
  double game_rps = static_cast<double>(rounds.requests) / rounds.seconds;
  std::printf("players %d, %.1f s per phase, %d server threads, %s\n", players, seconds, threads,
              database.empty() ? "SQLite WAL synchronous=FULL" : "the database --db names");
  std::printf("trivial handler : %9.0f requests/s (= %8.0f rounds/s at 2 requests each)  p50 %6.2f ms  p99 %6.2f ms  failures %llu\n",
              base_rps, base_rounds, Percentile(base.latencies_ms, 0.5), Percentile(base.latencies_ms, 0.99),
              static_cast<unsigned long long>(base.failures));
  std::printf("game server     : %9.0f requests/s   %8.0f rounds/s                        p50 %6.2f ms  p99 %6.2f ms  failures %llu\n",
              game_rps, game_rounds, Percentile(rounds.latencies_ms, 0.5), Percentile(rounds.latencies_ms, 0.99),
              static_cast<unsigned long long>(rounds.failures));
  std::printf("slowest request : trivial %.1f ms, game %.1f ms\n", Percentile(base.latencies_ms, 1.0),
              Percentile(rounds.latencies_ms, 1.0));
  std::printf("ratio           : %.2fx of the trivial handler (target >= 0.5x); p99 target < 20 ms\n",
              base_rounds > 0 ? game_rounds / base_rounds : 0.0);
  // Whole run, registration included: where the single writer's time went.
  double commits = static_cast<double>(std::max<uint64_t>(storage.commits, 1));
  double wall = rounds.seconds;
  std::printf("storage         : %llu commits, %.1f requests and %.1f log pages per commit; writer busy in statements "
              "%.0f%%, commits %.0f%%, checkpoints %.0f%% of the game phase (%.3f + %.3f ms per commit)\n",
              static_cast<unsigned long long>(storage.commits), static_cast<double>(storage.requests) / commits,
              static_cast<double>(storage.log_pages) / commits, 100 * storage.statement_seconds / wall,
              100 * storage.commit_seconds / wall, 100 * storage.upkeep_seconds / wall,
              1000 * storage.statement_seconds / commits, 1000 * storage.commit_seconds / commits);
  if (storage.retries > 0)
    std::printf("storage retries : %llu requests ran again after a conflict or a lost connection\n",
                static_cast<unsigned long long>(storage.retries));
  int probe_pages = std::max(1, static_cast<int>(static_cast<double>(storage.log_pages) / commits + 0.5));
  std::printf("disk            : writing %d log pages in place + fdatasync takes %.3f ms here (median of 200)\n",
              probe_pages, SyncedWriteMs(dir, probe_pages, 200));
  std::error_code ec;
  std::filesystem::remove_all(dir, ec);
  return rounds.units > 0 && (game_only || base.units > 0) ? 0 : 1;
}
