// The dewlets-server executable itself: its command line, its log, and what survives a kill.
#include "ServerFixture.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <regex>
#include <sstream>
#include <thread>

// Runs the built server binary as a child process and judges it from outside: by exit status, log
// text, replies over loopback HTTP and the database files it leaves behind. Output goes to a file,
// and a test that needs HTTP polls that file for the port before it connects. Both starts within
// the kill test use the same temp folder, so the second opens the database the first one left.
// Final log and database checks come after the process has been waited for, when it can write no
// more.
extern char** environ;

namespace servertest {
namespace {

// Bytes are read unchanged. A file that is missing or empty gives an empty text, not an error, so
// a log can be polled before anything is in it.
std::string ReadAll(const std::filesystem::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// One run of the real executable with its output in a file.
class ServerProcess {
 public:
  ServerProcess(std::vector<std::string> args, std::filesystem::path log) : log_(std::move(log)) {
    // This must come before the pointers are taken: inserting can move the strings and leave argv
    // dangling.
    args.insert(args.begin(), DEWLETS_SERVER_BINARY);
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t fa;
    posix_spawn_file_actions_init(&fa);
    posix_spawn_file_actions_addopen(&fa, 1, log_.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0644);
    // File actions run in order, so stdout must already point at the log when stderr is made a
    // copy of it.
    posix_spawn_file_actions_adddup2(&fa, 1, 2);
    posix_spawn_file_actions_addclose(&fa, 0);
    int rc = posix_spawn(&pid_, argv[0], &fa, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&fa);
    // With -1, Wait returns -1000 and the destructor has nothing to kill.
    if (rc != 0) pid_ = -1;
  }
  // A test that leaves early through an ASSERT still ends its server here, and Wait reaps it so no
  // zombie stays.
  ~ServerProcess() {
    if (pid_ > 0) {
      kill(pid_, SIGKILL);
      Wait();
    }
  }
  /// The port from the "listening on" line, or 0 when the server did not come up in time.
  int WaitForPort() {
    std::regex line(R"(listening on http://127\.0\.0\.1:(\d+)/)");
    for (int i = 0; i < 1000; ++i) {
      std::smatch m;
      std::string text = ReadAll(log_);
      if (std::regex_search(text, m, line)) return std::stoi(m[1]);
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return 0;
  }
  void Signal(int sig) { kill(pid_, sig); }
  /// Waits for the process to end; its exit status, or -signal.
  int Wait() {
    int status = 0;
    // -1000 is outside the range of exit statuses (0 to 255) and negated signals, so it can only
    // mean there was nothing to wait for.
    if (pid_ <= 0 || waitpid(pid_, &status, 0) != pid_) return -1000;
    // The system may give a reaped pid to another process, so it is forgotten before the
    // destructor could kill it.
    pid_ = -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -WTERMSIG(status);
  }

 private:
  std::filesystem::path log_;
  pid_t pid_ = -1;
};

class ProcessTest : public ::testing::Test {
 protected:
  std::vector<std::string> ServeArgs() {
    // Port 0 lets the system pick a free port, which is why callers must read the real one from
    // the log.
    return {"--listen", "127.0.0.1:0", "--db", "sqlite:" + (dir_.path() / "game.db").string(), "--data",
            DEWLETS_SERVER_DATA_DIR, "--player-rate", "0", "--address-rate", "0", "--time-zone", "UTC"};
  }
  static nlohmann::json Post(httplib::Client& c, const std::string& path, const Form& form) {
    // Transport errors, other statuses and bodies that don't parse all become a JSON null. Parsing
    // is told not to throw, because an exception leaving a client thread would end the whole test
    // program.
    auto res = c.Post(("/" + path).c_str(), EncodeForm(form), "application/x-www-form-urlencoded");
    if (!res || res->status != 200) return nullptr;
    auto doc = nlohmann::json::parse(res->body, nullptr, false);
    return doc.is_discarded() ? nullptr : doc;
  }
  TempDir dir_;
};

TEST_F(ProcessTest, CommandLine) {
  auto log = dir_.path() / "help.txt";
  ServerProcess help({"--help"}, log);
  EXPECT_EQ(help.Wait(), 0);
  std::string text = ReadAll(log);
  for (const char* option : {"--listen", "--db", "--data", "--tls-cert", "--tls-key", "--time-zone"})
    EXPECT_NE(text.find(option), std::string::npos) << option;
  // The temporary lives until the end of the full expression, so its process is waited for before
  // the destructor runs.
  EXPECT_EQ(ServerProcess({"--no-such-option"}, dir_.path() / "bad.txt").Wait(), 2);
  EXPECT_EQ(ServerProcess({"--listen", "127.0.0.1:0"}, dir_.path() / "nodb.txt").Wait(), 2);
  EXPECT_EQ(ServerProcess({"--listen", "nonsense", "--db", "sqlite:x"}, dir_.path() / "listen.txt").Wait(), 2);
  auto open_log = dir_.path() / "open.txt";
  ServerProcess open({"--listen", "0.0.0.0:0", "--db", "sqlite:" + (dir_.path() / "o.db").string()}, open_log);
  // Status 1, unlike the 2 above: the arguments are well formed, but the server refuses to run on
  // that address.
  EXPECT_EQ(open.Wait(), 1);
  EXPECT_NE(ReadAll(open_log).find("only on loopback"), std::string::npos);
}

TEST_F(ProcessTest, EveryCatchAnsweredBeforeASigkillIsKept) {
  auto log = dir_.path() / "run1.txt";
  auto server = std::make_unique<ServerProcess>(ServeArgs(), log);
  int port = server->WaitForPort();
  ASSERT_GT(port, 0) << ReadAll(log);

  constexpr int kPlayers = 20;
  std::vector<Player> players(kPlayers);
  {
    httplib::Client c("127.0.0.1", port);
    for (auto& p : players) {
      p.uuid = RandomHex32();
      auto reply = Post(c, "user/create", {{"uuid", p.uuid}, {"api_token", RandomHex32()}});
      ASSERT_FALSE(reply.is_null());
      p.token = reply["action"]["auth_token"];
    }
  }
  // Thread i touches only element i and the vectors keep their size, so no lock is needed; the
  // main thread reads them after the joins.
  std::vector<std::map<int, int>> answered(kPlayers), unanswered(kPlayers);
  std::atomic<int> reports{0};
  std::atomic<bool> stop{false};
  std::vector<std::thread> clients;
  for (int i = 0; i < kPlayers; ++i)
    clients.emplace_back([&, i] {
      httplib::Client c("127.0.0.1", port);
      c.set_keep_alive(true);
      c.set_tcp_nodelay(true);
      c.set_read_timeout(5);
      for (int round = 0; !stop && round < 100000; ++round) {
        // Rounds 0, 1, 2, 3, 4 go to spots 1, 2, 3, 4, 1.
        int spot = 1 + round % 4;
        auto started = Post(c, "collection/start",
                            {{"stage_id", "1"}, {"spot_id", std::to_string(spot)}, {"auth_token", players[i].token},
                             {"api_token", RandomHex32()}});
        if (started.is_null()) break;
        auto ids = started["action"]["chara_ids"].get<std::vector<int>>();
        Form f{{"auth_token", players[i].token}, {"spot_id", std::to_string(spot)}};
        for (size_t k = 0; k < ids.size(); ++k) f.emplace_back("chara_id" + std::to_string(k + 1), std::to_string(ids[k]));
        f.emplace_back("api_token", RandomHex32());
        auto reply = Post(c, "collection/getchara", f);
        bool ok = !reply.is_null() && reply["common"]["code"] == 200;
        // A report without a good reply may have been stored just before the kill, so it is
        // tallied apart. The thread stops after it, leaving at most one such report per player.
        for (int id : ids) ++(ok ? answered : unanswered)[i][id];
        if (!ok) break;
        ++reports;
      }
    });
  // Let them play a while, then pull the plug mid-stream.
  for (int i = 0; i < 500 && reports < 400; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
  // The kill comes before stop is set, so the clients are still posting when the server dies.
  server->Signal(SIGKILL);
  EXPECT_EQ(server->Wait(), -SIGKILL);
  stop = true;
  for (auto& t : clients) t.join();
  EXPECT_GE(reports.load(), 20);

  // A new log is needed, since WaitForPort would find the first run's port in the old one.
  auto log2 = dir_.path() / "run2.txt";
  server = std::make_unique<ServerProcess>(ServeArgs(), log2);
  port = server->WaitForPort();
  ASSERT_GT(port, 0) << ReadAll(log2);
  httplib::Client c("127.0.0.1", port);
  for (int i = 0; i < kPlayers; ++i) {
    auto reply = Post(c, "auth/login", {{"uuid", players[i].uuid}, {"api_token", RandomHex32()}});
    ASSERT_FALSE(reply.is_null());
    ASSERT_EQ(reply["common"]["code"], 200);
    std::map<int, int> counts;
    for (const auto& u : reply["common"]["user_data"]["u_chara"]) counts[u["chara_id"]] = u["chara_count"];
    // Indexing turns a lost species into 0, which fails here. With 5 answered and 1 unanswered, a
    // stored count of 5 or 6 passes both checks.
    for (auto& [id, n] : answered[i]) EXPECT_GE(counts[id], n) << "player " << i << " species " << id;
    // Nothing beyond what was sent: a report that got no answer may or may not have landed.
    for (auto& [id, n] : counts) EXPECT_LE(n, answered[i][id] + unanswered[i][id]) << "player " << i;
  }
  server->Signal(SIGTERM);
  EXPECT_EQ(server->Wait(), 0);
}

TEST_F(ProcessTest, ACanaryIdentifierNeverReachesTheLogOrTheDatabaseInTheClear) {
  // Same shape as RandomHex32 gives, but fixed, so it can serve as a uuid and be searched for
  // later.
  const std::string canary = "c0ffee00c0ffee00c0ffee00c0ffee00";
  auto log = dir_.path() / "log.txt";
  auto server = std::make_unique<ServerProcess>(ServeArgs(), log);
  int port = server->WaitForPort();
  ASSERT_GT(port, 0) << ReadAll(log);
  httplib::Client c("127.0.0.1", port);
  std::vector<std::string> secrets = {canary};
  auto create = Post(c, "user/create", {{"uuid", canary}, {"api_token", canary}});
  ASSERT_FALSE(create.is_null());
  std::string token = create["action"]["auth_token"];
  secrets.push_back(token);
  auto login = Post(c, "auth/login", {{"uuid", canary}, {"api_token", RandomHex32()}});
  std::string token2 = login["action"]["auth_token"];
  secrets.push_back(token2);
  int posts = 2;
  const char* authed[] = {"user/adtime", "collection/start", "collection/getchara", "collection/result",
                          "user/favorite"};
  for (const char* path : authed) {
    // Once well formed, once with the canary in every field.
    Post(c, path, {{"auth_token", token2}, {"stage_id", "1"}, {"spot_id", "1"}, {"api_token", RandomHex32()}});
    Post(c, path, {{"auth_token", canary}, {"uuid", canary}, {"stage_id", canary}, {"spot_id", canary},
                   {"chara_id1", canary}, {"api_token", canary}});
    Post(c, path, {{"auth_token", token2}, {"stage_id", canary}, {"spot_id", canary}, {"chara_id1", canary},
                   {"api_token", canary}});
    posts += 3;
  }
  Post(c, "auth/login", {{"uuid", canary}, {"api_token", canary + "'; DROP TABLE players; --"}});
  // The canary now goes in the query string and the body, then in a path and a bare query.
  c.Post(("/user/create?uuid=" + canary).c_str(), "uuid=" + canary, "application/x-www-form-urlencoded");
  c.Get(("/" + canary).c_str());
  c.Get(("/healthz?" + canary).c_str());
  // Only posts count, because the search below looks for POST lines: 2 + 5 * 3 + 2 = 19.
  posts += 2;
  server->Signal(SIGTERM);
  ASSERT_EQ(server->Wait(), 0);

  std::string text = ReadAll(log);
  for (const auto& s : secrets) EXPECT_EQ(text.find(s), std::string::npos) << "the log holds " << s;
  // One line per request still went out.
  size_t lines = 0;
  for (size_t at = 0; (at = text.find("server: POST", at)) != std::string::npos; ++at) ++lines;
  EXPECT_GE(lines, static_cast<size_t>(posts));
  // SQLite can hold recent commits in the -wal file before they reach the main one, so both are
  // searched.
  for (const char* file : {"game.db", "game.db-wal"}) {
    std::string db = ReadAll(dir_.path() / file);
    for (const auto& s : secrets) EXPECT_EQ(db.find(s), std::string::npos) << file << " holds " << s;
  }
}

}  // namespace
}  // namespace servertest
