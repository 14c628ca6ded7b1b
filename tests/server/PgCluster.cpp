/*
 * Runs a throwaway PostgreSQL server for the tests and hands out databases on it. The first call
 * of Shared finds the programs, runs initdb in a new temporary folder, starts postgres there on a
 * Unix socket and waits until it answers; later calls return the same cluster, or repeat the first
 * failure. Tests then take a database from CreateDatabase and reach it through Uri. One mutex
 * guards the shared cluster, the remembered failure and the database counter. A test environment
 * stops the server and removes the folder after the last test.
 */
#include "PgCluster.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <grp.h>
#include <pwd.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <mutex>
#include <sstream>
#include <stdexcept>
#include <thread>
#include <vector>

#include <libpq-fe.h>

namespace servertest {
namespace {

namespace fs = std::filesystem;

// Where initdb and postgres are: DEWLETS_PG_BINDIR, else what pg_config said at build time, else
// the newest /usr/lib/postgresql/N/bin.
std::string FindBinDir() {
  std::vector<std::string> places;
  if (const char* env = std::getenv("DEWLETS_PG_BINDIR"); env && *env) places.push_back(env);
#ifdef DEWLETS_PG_BINDIR
  places.push_back(DEWLETS_PG_BINDIR);
#endif
  std::error_code ec;
  std::vector<std::string> versions;
  // With the error code passed, a missing folder gives an empty loop instead of an exception, so
  // the search can go on to its own message.
  for (const auto& e : fs::directory_iterator("/usr/lib/postgresql", ec)) versions.push_back((e.path() / "bin").string());
  std::sort(versions.rbegin(), versions.rend());
  places.insert(places.end(), versions.begin(), versions.end());
  for (const auto& p : places)
    if (::access((p + "/initdb").c_str(), X_OK) == 0 && ::access((p + "/postgres").c_str(), X_OK) == 0) return p;
  std::string looked;
  for (const auto& p : places) looked += " " + p;
  throw std::runtime_error(
      "the PostgreSQL server programs (initdb, postgres) were not found (looked in:" +
      (looked.empty() ? std::string(" /usr/lib/postgresql/*/bin") : looked) +
      "); install the Debian package postgresql (scripts/bootstrap does) or set DEWLETS_PG_BINDIR");
}

// The defaults mean "run as the current user"; uid and gid count only when as_postgres is set.
struct RunAs {
  bool as_postgres = false;  // this process is root: drop to the postgres user
  uid_t uid = 0;
  gid_t gid = 0;
};

RunAs WhoRuns() {
  RunAs r;
  if (::geteuid() != 0) return r;
  // getpwnam returns a record in static storage that a later call may overwrite, so the two ids
  // are copied out.
  passwd* pw = ::getpwnam("postgres");
  if (!pw)
    throw std::runtime_error(
        "the tests run as root, and PostgreSQL refuses to: the system user postgres (made by the Debian "
        "package postgresql) is needed to run the test cluster");
  r.as_postgres = true;
  r.uid = pw->pw_uid;
  r.gid = pw->pw_gid;
  return r;
}

// Starts `argv` with its output in `log`, as the postgres user when this process is root. With
// `tied`, the child is killed when this thread ends (a crashed test leaves no server behind).
pid_t Spawn(const std::vector<std::string>& argv, const std::string& log, const RunAs& who, bool tied) {
  // Built before the fork, since allocating memory in the child is not allowed there. The pointers
  // lead into argv's strings, which outlive the call.
  std::vector<char*> args;
  for (const auto& a : argv) args.push_back(const_cast<char*>(a.c_str()));
  args.push_back(nullptr);
  // Opened before the child gives up root, so it needs no right of its own to the file. Appending
  // lets initdb and postgres share one log. The descriptor closes on exec, but its copies on 1 and
  // 2 stay open.
  int fd = ::open(log.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
  if (fd < 0) throw std::runtime_error("cannot write " + log);
  pid_t pid = ::fork();
  if (pid == 0) {
    // Only async-signal-safe calls from here to exec.
    ::dup2(fd, 1);
    ::dup2(fd, 2);
    int null = ::open("/dev/null", O_RDONLY);
    if (null >= 0) ::dup2(null, 0);
    // Groups go first and the user last: once the user id is dropped, the process may no longer
    // change its groups.
    if (who.as_postgres && (::setgroups(0, nullptr) != 0 || ::setgid(who.gid) != 0 || ::setuid(who.uid) != 0))
      ::_exit(126);
    if (tied) ::prctl(PR_SET_PDEATHSIG, SIGKILL);  // after setuid, which clears it
    ::execv(args[0], args.data());
    ::_exit(127);
  }
  ::close(fd);
  // Checked after the close, so a failed fork does not leak the descriptor. On success the caller
  // owns the child and must wait for it.
  if (pid < 0) throw std::runtime_error("cannot start " + argv[0]);
  return pid;
}

// The last 2000 bytes of the log for an error message, or an empty text if it cannot be read.
std::string Tail(const std::string& log) {
  std::ifstream in(log);
  std::stringstream s;
  s << in.rdbuf();
  std::string text = s.str();
  return text.size() > 2000 ? text.substr(text.size() - 2000) : text;
}

std::unique_ptr<PgCluster> g_cluster;
// Kept so that later tests fail at once with the same message and do not each go through a start
// that may take 30 seconds.
std::string g_failure;
std::mutex g_mutex;

// Stops the cluster after the last test of the process.
class StopAtEnd : public ::testing::Environment {
 public:
  void TearDown() override { PgCluster::StopShared(); }
};
// Registered while globals are initialised, before the tests run. GoogleTest owns the object and
// deletes it.
[[maybe_unused]] ::testing::Environment* const g_stop_at_end = ::testing::AddGlobalTestEnvironment(new StopAtEnd);

}  // namespace

std::string UriEncode(const std::string& s) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string out;
  // The loop variable is unsigned so that bytes from 0x80 up stay positive, as isalnum and the
  // index into kHex require. A slash, 0x2F, becomes %2F.
  for (unsigned char c : s) {
    if (std::isalnum(c) || c == '-' || c == '.' || c == '_' || c == '~') {
      out.push_back(static_cast<char>(c));
    } else {
      out.push_back('%');
      out.push_back(kHex[c >> 4]);
      out.push_back(kHex[c & 15]);
    }
  }
  return out;
}

// The lock is held for the whole start, so a second thread waits and does not start another
// cluster. Make the first call from a thread that lasts as long as the tests, because the server
// is killed when the thread that started it ends.
PgCluster& PgCluster::Shared() {
  std::lock_guard lock(g_mutex);
  if (g_cluster) return *g_cluster;
  if (!g_failure.empty()) throw std::runtime_error(g_failure);
  try {
    g_cluster.reset(new PgCluster());
  } catch (const std::exception& e) {
    g_failure = std::string("cannot run the PostgreSQL test cluster: ") + e.what();
    throw std::runtime_error(g_failure);
  }
  return *g_cluster;
}

void PgCluster::StopShared() {
  std::lock_guard lock(g_mutex);
  g_cluster.reset();
}

PgCluster::PgCluster() {
  std::string bin = FindBinDir();
  RunAs who = WhoRuns();
  char name[] = "/tmp/dewlets-pg-XXXXXX";  // short: a socket path has a length limit
  if (!::mkdtemp(name)) throw std::runtime_error("cannot make a temporary folder");
  folder_ = name;
  try {
    // mkdtemp makes a folder only its owner can enter, so it must belong to the user that initdb
    // and postgres run as.
    if (who.as_postgres && ::chown(folder_.c_str(), who.uid, who.gid) != 0)
      throw std::runtime_error("cannot hand " + folder_ + " to the postgres user");
    std::string data = folder_ + "/data", log = folder_ + "/log";
    pid_t initdb = Spawn({bin + "/initdb", "-D", data, "-U", "dewlets", "-A", "trust", "-E", "UTF8", "--locale=C",
                          "--no-sync", "--no-instructions"},
                         log, who, false);
    int status = 0;
    ::waitpid(initdb, &status, 0);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) throw std::runtime_error("initdb failed:\n" + Tail(log));
    // One role signs in with a password; the rest are trusted on this private socket.
    std::string hba = folder_ + "/hba.conf";
    // PostgreSQL uses the first line that matches, so the password user's line has to stand before
    // the one that trusts everybody.
    std::ofstream(hba) << "local all " << kPasswordUser << " scram-sha-256\nlocal all all trust\n";
    ::chmod(hba.c_str(), 0644);
    // Durability off: a test cluster is thrown away.
    server_pid_ = Spawn({bin + "/postgres", "-D", data, "-c", "listen_addresses=", "-c",
                         "unix_socket_directories=" + folder_, "-c", "hba_file=" + hba, "-c", "fsync=off", "-c",
                         "synchronous_commit=off", "-c", "full_page_writes=off", "-c", "shared_buffers=16MB", "-c",
                         "max_connections=80"},
                        log, who, true);
    std::string admin = Uri("postgres");
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    // PQping reports whether the server accepts connections and needs no valid login. The loop
    // tries every 10 ms for up to 30 seconds.
    while (PQping(admin.c_str()) != PQPING_OK) {
      if (::waitpid(server_pid_, &status, WNOHANG) == server_pid_) {
        // The process has been waited for, so its number may be reused; zero keeps Stop from
        // signalling a stranger.
        server_pid_ = 0;
        throw std::runtime_error("postgres stopped at start:\n" + Tail(log));
      }
      if (std::chrono::steady_clock::now() > deadline) throw std::runtime_error("postgres did not start:\n" + Tail(log));
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    Exec("postgres", std::string("CREATE ROLE ") + kPasswordUser + " LOGIN PASSWORD '" + kPassword + "'");
  } catch (...) {
    // A destructor does not run when its constructor throws, so the server and folder are cleared
    // here. The log's tail is already in the message by the time the folder goes.
    Stop();
    throw;
  }
}

PgCluster::~PgCluster() { Stop(); }

// Can be called at any stage of the start and more than once, since it clears what it has dealt
// with. The folder goes after the server has ended, so nothing is still writing to it.
void PgCluster::Stop() {
  if (server_pid_ > 0) {
    ::kill(server_pid_, SIGQUIT);  // immediate shutdown: the data is thrown away
    int status = 0;
    ::waitpid(server_pid_, &status, 0);
    server_pid_ = 0;
  }
  if (!folder_.empty()) {
    // A failed removal is ignored, because this also runs in the destructor and must not throw.
    std::error_code ec;
    fs::remove_all(folder_, ec);
    folder_.clear();
  }
}

std::string PgCluster::Uri(const std::string& database, const std::string& user, const std::string& password) const {
  std::string userinfo = UriEncode(user) + (password.empty() ? "" : ":" + UriEncode(password));
  return "postgresql://" + userinfo + "@/" + database + "?host=" + UriEncode(folder_);
}

void PgCluster::Exec(const std::string& database, const std::string& sql) const {
  // PQconnectdb gives an object even when connecting fails, so the message can be read from it and
  // it must still be freed. Any rows the statement returns are dropped.
  std::unique_ptr<PGconn, decltype(&PQfinish)> c(PQconnectdb(Uri(database).c_str()), &PQfinish);
  if (PQstatus(c.get()) != CONNECTION_OK) throw std::runtime_error(std::string("test connection: ") + PQerrorMessage(c.get()));
  std::unique_ptr<PGresult, decltype(&PQclear)> r(PQexec(c.get(), sql.c_str()), &PQclear);
  auto status = PQresultStatus(r.get());
  if (status != PGRES_COMMAND_OK && status != PGRES_TUPLES_OK)
    throw std::runtime_error(sql + ": " + PQerrorMessage(c.get()));
}

std::string PgCluster::CreateDatabase(const std::string& owner) {
  std::string name;
  {
    // The lock covers just the counter, so slow creations do not hold each other up. The number is
    // used up even if the creation fails.
    std::lock_guard lock(g_mutex);
    name = "test" + std::to_string(++databases_);
  }
  // The owner is put into the statement unquoted, so it must be a plain role name that already
  // exists.
  Exec("postgres", "CREATE DATABASE " + name + " OWNER " + owner);
  return name;
}

}  // namespace servertest
