#include "server/SqliteStorage.h"

#include <algorithm>
#include <charconv>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <unordered_map>
#include <utility>

#include <semaphore.h>
#include <sqlite3.h>

#include "server/Crypto.h"
#include "server/IdList.h"
#include "server/StorageSchema.h"

namespace server {
namespace {

// 1: the first layout. 2: stored replies move to stored_replies, found by one short key and
// kept in the order they were made, and say how their body is written.
constexpr int kSchemaVersion = 2;



// The stored replies of a schema 1 database move to stored_replies under their new keys.
constexpr const char* kReadVersion1Replies =
    "SELECT scope, key_hash, form_hash, body, created_at FROM replies ORDER BY reply_id";
constexpr const char* kDropVersion1Replies = "DROP TABLE replies";

}  // namespace

// One prepared statement in use: binds, steps, reads, and resets itself when done.
class Statement {
 public:
  Statement(sqlite3* db, sqlite3_stmt* s) : db_(db), s_(s) {}
  ~Statement() {
    sqlite3_reset(s_);
    sqlite3_clear_bindings(s_);
  }
  Statement(const Statement&) = delete;
  Statement& operator=(const Statement&) = delete;
  Statement& Bind(int i, int64_t v) { return Check(sqlite3_bind_int64(s_, i, v)); }
  Statement& Bind(int i, std::string_view blob) {
    return Check(sqlite3_bind_blob(s_, i, blob.data(), static_cast<int>(blob.size()), SQLITE_TRANSIENT));
  }
  Statement& BindText(int i, std::string_view text) {
    return Check(sqlite3_bind_text(s_, i, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT));
  }
  /// Steps once; true when a row is available.
  bool Step() {
    int rc = sqlite3_step(s_);
    if (rc == SQLITE_ROW) return true;
    if (rc == SQLITE_DONE) return false;
    throw StorageError(std::string("database statement failed: ") + sqlite3_errmsg(db_));
  }
  int64_t Int(int col) const { return sqlite3_column_int64(s_, col); }
  std::string Blob(int col) const {
    auto* p = static_cast<const char*>(sqlite3_column_blob(s_, col));
    return p ? std::string(p, static_cast<size_t>(sqlite3_column_bytes(s_, col))) : std::string();
  }
  std::string Text(int col) const {
    auto* p = reinterpret_cast<const char*>(sqlite3_column_text(s_, col));
    return p ? std::string(p, static_cast<size_t>(sqlite3_column_bytes(s_, col))) : std::string();
  }

 private:
  Statement& Check(int rc) {
    if (rc != SQLITE_OK) throw StorageError(std::string("database bind failed: ") + sqlite3_errmsg(db_));
    return *this;
  }
  sqlite3* db_;
  sqlite3_stmt* s_;
};

// One connection with its statements, each prepared once and reused; nothing outside is ever
// spliced into SQL text.
class SqliteStorage::Connection {
 public:
  enum class Role { Writer, Reader, Checkpointer };

  /// Opens `path` for `role`; throws StorageError when it cannot.
  Connection(const std::string& path, int busy_timeout_ms, Role role) : path_(path) {
    int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX | (role == Role::Writer ? SQLITE_OPEN_CREATE : 0);
    if (sqlite3_open_v2(path.c_str(), &db_, flags, nullptr) != SQLITE_OK) {
      std::string why = db_ ? sqlite3_errmsg(db_) : "out of memory";
      sqlite3_close(db_);
      db_ = nullptr;
      throw StorageError("cannot open database " + path + ": " + why);
    }
    sqlite3_busy_timeout(db_, busy_timeout_ms);
    sqlite3_extended_result_codes(db_, 1);
    // Rows are small and few pages are hot; the writer's cache holds the working set, a
    // reader's the pages of its lookups. Nothing here needs temporary files.
    Exec(role == Role::Writer ? "PRAGMA cache_size=-65536" : "PRAGMA cache_size=-2048");  // KiB
    Exec("PRAGMA temp_store=MEMORY");
    if (role == Role::Reader && !Exec("PRAGMA query_only=1")) Fail("cannot make a read connection read-only");
  }
  ~Connection() {
    for (auto& [sql, stmt] : cache_) sqlite3_finalize(stmt);
    sqlite3_close(db_);
  }
  Connection(const Connection&) = delete;
  Connection& operator=(const Connection&) = delete;

  sqlite3* db() const { return db_; }

  /// The statement for `sql` (a literal: the cache is keyed by its address).
  Statement Prepare(const char* sql) {
    auto it = cache_.find(sql);
    if (it == cache_.end()) {
      sqlite3_stmt* s = nullptr;
      if (sqlite3_prepare_v3(db_, sql, -1, SQLITE_PREPARE_PERSISTENT, &s, nullptr) != SQLITE_OK)
        throw StorageError(std::string("database statement could not be prepared: ") + sqlite3_errmsg(db_));
      it = cache_.emplace(sql, s).first;
    }
    return Statement(db_, it->second);
  }

  /// Runs a cached statement without results (transaction control); false on failure.
  bool Control(const char* sql) noexcept {
    try {
      Prepare(sql).Step();
      return true;
    } catch (const StorageError&) {
      return false;
    }
  }

  /// Runs SQL text once (set-up); false on failure.
  bool Exec(const char* sql) { return sqlite3_exec(db_, sql, nullptr, nullptr, nullptr) == SQLITE_OK; }

  /// The single value `sql` answers, as text (set-up pragmas).
  std::string Value(const char* sql) {
    std::string out;
    auto read = [](void* to, int, char** values, char**) {
      *static_cast<std::string*>(to) = values[0] ? values[0] : "";
      return 0;
    };
    sqlite3_exec(db_, sql, read, &out, nullptr);
    return out;
  }

  [[noreturn]] void Fail(const std::string& what) {
    throw StorageError("database " + path_ + ": " + what + ": " + sqlite3_errmsg(db_));
  }

 private:
  std::string path_;
  sqlite3* db_ = nullptr;
  std::unordered_map<const char*, sqlite3_stmt*> cache_;
};

namespace {

using Connection = SqliteStorage::Connection;

std::optional<SessionRow> FindSessionOn(Connection& c, std::string_view token_hash) {
  auto s = c.Prepare("SELECT player_id, id_hash, token_hash, token_used FROM players WHERE token_hash = ?1");
  s.Bind(1, token_hash);
  if (!s.Step()) return std::nullopt;
  return SessionRow{s.Int(0), s.Blob(1), s.Blob(2), s.Int(3)};
}

std::optional<StoredReply> FindReplyOn(Connection& c, std::string_view reply_key) {
  auto s = c.Prepare("SELECT form_hash, body, created_at, format FROM stored_replies WHERE reply_key = ?1");
  s.Bind(1, reply_key);
  if (!s.Step()) return std::nullopt;
  int64_t format = s.Int(3);
  if (format != static_cast<int>(ReplyFormat::SealedBody) && format != static_cast<int>(ReplyFormat::Record))
    throw StorageError("a stored reply has an unknown format");
  return StoredReply{s.Blob(0), s.Blob(1), s.Int(2), static_cast<ReplyFormat>(format)};
}

}  // namespace

class SqliteStorage::Reader : public StorageReader {
 public:
  explicit Reader(Connection& c) : c_(c) {}
  std::optional<SessionRow> FindSession(std::string_view token_hash) override { return FindSessionOn(c_, token_hash); }
  std::optional<StoredReply> FindReply(std::string_view reply_key) override { return FindReplyOn(c_, reply_key); }

 private:
  Connection& c_;
};

class SqliteStorage::Tx : public StorageTx {
 public:
  explicit Tx(Connection& c) : c_(c), db_(c.db()) {}

  std::optional<SessionRow> FindSession(std::string_view token_hash) override { return FindSessionOn(c_, token_hash); }
  std::optional<StoredReply> FindReply(std::string_view reply_key) override { return FindReplyOn(c_, reply_key); }

  std::optional<int64_t> FindPlayer(std::string_view id_hash) override {
    auto s = c_.Prepare("SELECT player_id FROM players WHERE id_hash = ?1");
    s.Bind(1, id_hash);
    if (!s.Step()) return std::nullopt;
    return s.Int(0);
  }

  std::optional<int64_t> CreatePlayer(std::string_view id_hash, int64_t now) override {
    auto s = c_.Prepare("INSERT INTO players(id_hash, created_at) VALUES(?1, ?2) ON CONFLICT(id_hash) DO NOTHING");
    s.Bind(1, id_hash).Bind(2, now);
    s.Step();
    if (sqlite3_changes(db_) == 0) return std::nullopt;
    return sqlite3_last_insert_rowid(db_);
  }

  void SetToken(int64_t player_id, std::string_view token_hash, int64_t now) override {
    auto s = c_.Prepare("UPDATE players SET token_hash = ?2, token_used = ?3 WHERE player_id = ?1");
    s.Bind(1, player_id).Bind(2, token_hash).Bind(3, now);
    s.Step();
  }

  void TouchSession(int64_t player_id, int64_t now) override {
    auto s = c_.Prepare("UPDATE players SET token_used = ?2 WHERE player_id = ?1");
    s.Bind(1, player_id).Bind(2, now);
    s.Step();
  }

  PlayerRecords LoadRecords(int64_t player_id) override {
    PlayerRecords r;
    {
      auto s = c_.Prepare("SELECT " DEWLETS_PLAYER_RECORD_COLUMNS " FROM players WHERE player_id = ?1");
      s.Bind(1, player_id);
      if (s.Step()) ReadPlayerColumns([&](int i) { return s.Int(i); }, [&](int i) { return s.Text(i); }, r);
    }
    auto s = c_.Prepare(
        "SELECT chara_id, chara_count FROM charas WHERE player_id = ?1 AND chara_count > 0 ORDER BY chara_id");
    s.Bind(1, player_id);
    while (s.Step()) r.charas.push_back(ReadCharaColumns(s.Int(0), s.Int(1)));
    return r;
  }

  void AddCounts(int64_t player_id, const std::vector<int>& chara_ids) override {
    for (int id : chara_ids) {
      auto s = c_.Prepare(
          "INSERT INTO charas(player_id, chara_id, chara_count) VALUES(?1, ?2, 1) "
          "ON CONFLICT(player_id, chara_id) DO UPDATE SET chara_count = chara_count + 1");
      s.Bind(1, player_id).Bind(2, id);
      s.Step();
    }
  }

  void SaveSpot(int64_t player_id, const SpotFlags& v) override {
    auto s = c_.Prepare(
        "UPDATE players SET spot1 = ?2, spot2 = ?3, spot3 = ?4, spot4 = ?5, stage_flag = ?6 WHERE player_id = ?1");
    s.Bind(1, player_id).Bind(2, v.spot1).Bind(3, v.spot2).Bind(4, v.spot3).Bind(5, v.spot4).Bind(6, v.stage_flag);
    s.Step();
  }

  void SaveFavorite(int64_t player_id, const FavoriteSlots& v) override {
    auto s = c_.Prepare(
        "UPDATE players SET fav1 = ?2, fav2 = ?3, fav3 = ?4, fav4 = ?5, fav5 = ?6 WHERE player_id = ?1");
    s.Bind(1, player_id).Bind(2, v.chara_id1).Bind(3, v.chara_id2).Bind(4, v.chara_id3).Bind(5, v.chara_id4)
        .Bind(6, v.chara_id5);
    s.Step();
  }

  void SaveAd(int64_t player_id, int64_t ad_until, std::string_view ad_day, int ad_count) override {
    auto s = c_.Prepare("UPDATE players SET ad_until = ?2, ad_day = ?3, ad_count = ?4 WHERE player_id = ?1");
    s.Bind(1, player_id).Bind(2, ad_until).BindText(3, ad_day).Bind(4, ad_count);
    s.Step();
  }

  std::optional<RoundRow> LoadRound(int64_t player_id) override {
    auto s = c_.Prepare("SELECT " DEWLETS_ROUND_COLUMNS " FROM rounds WHERE player_id = ?1");
    s.Bind(1, player_id);
    if (!s.Step()) return std::nullopt;
    return ReadRoundColumns([&](int i) { return s.Int(i); }, [&](int i) { return s.Text(i); });
  }

  void SaveRound(int64_t player_id, const RoundRow& r) override {
    auto s = c_.Prepare(
        "INSERT INTO rounds(player_id, stage_id, spot_id, chara_ids, reported, caught, recovered, opened_at) "
        "VALUES(?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8) ON CONFLICT(player_id) DO UPDATE SET stage_id = excluded.stage_id, "
        "spot_id = excluded.spot_id, chara_ids = excluded.chara_ids, reported = excluded.reported, "
        "caught = excluded.caught, recovered = excluded.recovered, opened_at = excluded.opened_at");
    s.Bind(1, player_id).Bind(2, r.stage_id).Bind(3, r.spot_id).BindText(4, JoinIds(r.chara_ids))
        .Bind(5, r.reported).BindText(6, JoinIds(r.caught)).Bind(7, r.recovered).Bind(8, r.opened_at);
    s.Step();
  }

  void StoreReply(std::string_view reply_key, const StoredReply& r) override {
    // Replacing (an expired reply under the same key) gives the row a new place at the end.
    auto s = c_.Prepare(
        "INSERT OR REPLACE INTO stored_replies(reply_key, form_hash, body, created_at, format) "
        "VALUES(?1, ?2, ?3, ?4, ?5)");
    s.Bind(1, reply_key).Bind(2, r.form_hash).Bind(3, r.body).Bind(4, r.created_at)
        .Bind(5, static_cast<int>(r.format));
    s.Step();
  }

  int64_t PruneReplies(int64_t cutoff, int64_t limit) override {
    // Rows are in the order they were made, so the expired ones lead. The first row that is not
    // expired ends the slice: a row written under a clock set back waits for its neighbours.
    int64_t last = 0, count = 0;
    {
      auto s = c_.Prepare("SELECT reply_id, created_at FROM stored_replies ORDER BY reply_id LIMIT ?1");
      s.Bind(1, limit);
      while (s.Step() && s.Int(1) < cutoff) last = s.Int(0), ++count;
    }
    if (count == 0) return 0;
    auto s = c_.Prepare("DELETE FROM stored_replies WHERE reply_id <= ?1");
    s.Bind(1, last);
    s.Step();
    return sqlite3_changes64(db_);
  }

 private:
  Connection& c_;
  sqlite3* db_;
};

struct SqliteStorage::Job {
  Job() { sem_init(&done, 0, 0); }
  ~Job() { sem_destroy(&done); }
  Job(const Job&) = delete;
  Job& operator=(const Job&) = delete;
  const std::function<bool(StorageTx&)>* work = nullptr;
  std::exception_ptr error;
  // Posted by the writer once the job's commit is on disk or has failed. A semaphore may be
  // destroyed as soon as its wait returns, so the writer posts without holding the queue's
  // lock and the woken request does not queue up behind it.
  sem_t done;
};

namespace {
using Clock = std::chrono::steady_clock;

uint64_t Nanoseconds(Clock::time_point since) {
  return static_cast<uint64_t>(std::chrono::duration_cast<std::chrono::nanoseconds>(Clock::now() - since).count());
}

// Called by SQLite on the writer thread after each commit, with the pages now in the log. Taking
// this hook also turns SQLite's own checkpoints off: the storage runs them.
int OnCommit(void* pages, sqlite3*, const char*, int log_pages) {
  *static_cast<int*>(pages) = log_pages;
  return SQLITE_OK;
}

// A fresh machine has no folder for the database yet (/var/lib/dewlets): make it, or say which
// folder to make.
void CreateFolderOf(const std::string& path) {
  std::filesystem::path folder = std::filesystem::path(path).parent_path();
  if (folder.empty()) return;
  std::error_code ec;
  std::filesystem::create_directories(folder, ec);
  if (ec || !std::filesystem::is_directory(folder))
    throw StorageError("cannot create the database folder " + folder.string() + " (" + ec.message() +
                       "): create it and let the server's user write to it, or give --db another path");
}

// The reason SQLite gives for the last failure on `db`, with its code name ("database or disk
// is full (SQLITE_FULL)"). Taken before any clean-up statement, which would replace it.
std::string Cause(sqlite3* db) {
  int code = sqlite3_extended_errcode(db);
  const char* name = "SQLITE_ERROR";
  switch (code & 0xff) {
    case SQLITE_BUSY: name = "SQLITE_BUSY"; break;
    case SQLITE_LOCKED: name = "SQLITE_LOCKED"; break;
    case SQLITE_NOMEM: name = "SQLITE_NOMEM"; break;
    case SQLITE_READONLY: name = "SQLITE_READONLY"; break;
    case SQLITE_IOERR: name = "SQLITE_IOERR"; break;
    case SQLITE_CORRUPT: name = "SQLITE_CORRUPT"; break;
    case SQLITE_FULL: name = "SQLITE_FULL"; break;
    case SQLITE_CANTOPEN: name = "SQLITE_CANTOPEN"; break;
    case SQLITE_CONSTRAINT: name = "SQLITE_CONSTRAINT"; break;
    default: break;
  }
  return std::string(sqlite3_errmsg(db)) + " (" + name + ", extended code " + std::to_string(code) + ")";
}

// Schema 1 kept replies by (scope, key) with their bodies sealed whole; they keep replaying.
void MoveVersion1Replies(Connection& c) {
  SqliteStorage::Tx tx(c);
  {
    auto s = c.Prepare(kReadVersion1Replies);
    while (s.Step())
      tx.StoreReply(ReplyKeyDigest(s.Blob(0), s.Blob(1)),
                    StoredReply{s.Blob(2), s.Blob(3), s.Int(4), ReplyFormat::SealedBody});
  }
  if (!c.Exec(kDropVersion1Replies)) c.Fail("cannot retire the old reply table");
}
}  // namespace

SqliteStorage::SqliteStorage(Options options) : options_(std::move(options)) {
  // SQLite's memory statistics put one process-wide lock around every allocation, which the
  // writer and the readers would take turns at. Settable only before SQLite's first use in the
  // process; when something else used it first, that setting stays.
  static std::once_flag configured;
  std::call_once(configured, [] { sqlite3_config(SQLITE_CONFIG_MEMSTATUS, 0); });
  CreateFolderOf(options_.path);
  writer_db_ = std::make_unique<Connection>(options_.path, options_.busy_timeout_ms, Connection::Role::Writer);
  Connection& c = *writer_db_;
  // WAL + FULL: each commit syncs the log, so an answered change is on disk.
  if (c.Value("PRAGMA journal_mode=WAL") != "wal") c.Fail("cannot switch to write-ahead logging");
  if (!c.Exec("PRAGMA synchronous=FULL; PRAGMA foreign_keys=ON;")) c.Fail("cannot set durability");
  int version = std::atoi(c.Value("PRAGMA user_version").c_str());
  if (version > kSchemaVersion)
    c.Fail("was written by a newer server (schema " + std::to_string(version) + ")");
  if (!c.Exec("BEGIN IMMEDIATE")) c.Fail("cannot lock for set-up");
  bool ok = c.Exec(TablesSql(kSqliteDialect).c_str());
  try {
    if (ok && version == 1) MoveVersion1Replies(c);
  } catch (const StorageError&) {
    ok = false;
  }
  ok = ok && c.Exec(("PRAGMA user_version=" + std::to_string(kSchemaVersion)).c_str()) && c.Exec("COMMIT");
  if (!ok) {
    std::string why = sqlite3_errmsg(c.db());
    c.Exec("ROLLBACK");
    throw StorageError("database " + options_.path + ": cannot create the tables: " + why);
  }
  sqlite3_wal_hook(c.db(), OnCommit, &hook_log_pages_);
  checkpoint_db_ = std::make_unique<Connection>(options_.path, options_.busy_timeout_ms, Connection::Role::Checkpointer);
  tx_ = std::make_unique<Tx>(c);
  writer_ = std::thread([this] { WriterLoop(); });
  checkpointer_ = std::thread([this] { CheckpointLoop(); });
}

SqliteStorage::~SqliteStorage() {
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  wake_.notify_all();
  if (writer_.joinable()) writer_.join();
  {
    std::lock_guard lock(checkpoint_mutex_);
    checkpoint_stop_ = true;
  }
  checkpoint_wake_.notify_all();
  if (checkpointer_.joinable()) checkpointer_.join();
  checkpoint_db_.reset();
  {
    std::lock_guard lock(readers_mutex_);
    idle_readers_.clear();
  }
  tx_.reset();
  writer_db_.reset();  // the last connection: SQLite checkpoints the log into the file
}

void SqliteStorage::Run(const std::function<bool(StorageTx&)>& work) {
  Job job;
  job.work = &work;
  {
    std::lock_guard lock(mutex_);
    if (stopping_) throw StorageError("storage is shutting down");
    queue_.push_back(&job);
  }
  wake_.notify_one();
  while (sem_wait(&job.done) != 0) {
    // Interrupted by a signal: keep waiting, the job is the writer's until it posts.
  }
  if (job.error) std::rethrow_exception(job.error);
}

std::unique_ptr<SqliteStorage::Connection> SqliteStorage::TakeReader() {
  std::unique_lock lock(readers_mutex_);
  reader_free_.wait(lock, [&] { return !idle_readers_.empty() || open_readers_ < options_.max_readers; });
  if (!idle_readers_.empty()) {
    auto c = std::move(idle_readers_.back());
    idle_readers_.pop_back();
    return c;
  }
  ++open_readers_;
  lock.unlock();
  try {
    return std::make_unique<Connection>(options_.path, options_.busy_timeout_ms, Connection::Role::Reader);
  } catch (...) {
    lock.lock();
    --open_readers_;
    reader_free_.notify_one();
    throw;
  }
}

void SqliteStorage::ReturnReader(std::unique_ptr<Connection> reader) {
  std::lock_guard lock(readers_mutex_);
  if (reader) {
    idle_readers_.push_back(std::move(reader));
  } else {
    --open_readers_;
  }
  reader_free_.notify_one();
}

void SqliteStorage::Read(const std::function<void(StorageReader&)>& work) {
  auto c = TakeReader();
  // One read transaction, so every lookup of `work` sees the same snapshot.
  if (!c->Control("BEGIN")) {
    std::string why = sqlite3_errmsg(c->db());
    ReturnReader(nullptr);  // a connection that cannot begin is not reused
    throw StorageError("database read failed: " + why);
  }
  try {
    Reader reader(*c);
    work(reader);
  } catch (...) {
    bool clean = c->Control("ROLLBACK");
    ReturnReader(clean ? std::move(c) : nullptr);
    throw;
  }
  bool clean = c->Control("COMMIT") || c->Control("ROLLBACK");
  ReturnReader(clean ? std::move(c) : nullptr);
}

StorageStats SqliteStorage::stats() const {
  StorageStats s;
  s.commits = commits_;
  s.requests = committed_requests_;
  s.log_pages = log_pages_written_;
  s.checkpoints = checkpoints_;
  s.statement_seconds = static_cast<double>(statement_ns_.load()) * 1e-9;
  s.commit_seconds = static_cast<double>(commit_ns_.load()) * 1e-9;
  s.upkeep_seconds = static_cast<double>(upkeep_ns_.load()) * 1e-9;
  return s;
}

void SqliteStorage::WriterLoop() {
  std::unique_lock lock(mutex_);
  while (true) {
    wake_.wait(lock, [&] { return stopping_ || !queue_.empty(); });
    if (queue_.empty()) return;  // stopping, and nothing left to run
    // Everything that queued up while the last batch ran goes into this one: the batch grows
    // with the load, and an idle server commits a lone request at once.
    std::deque<Job*> batch;
    while (!queue_.empty() && batch.size() < options_.max_batch) {
      batch.push_back(queue_.front());
      queue_.pop_front();
    }
    lock.unlock();
    hook_log_pages_ = -1;
    RunBatch(batch);
    int log_pages = hook_log_pages_;  // -1 when nothing was committed
    for (Job* j : batch) sem_post(&j->done);  // after this the job may be gone
    // The answers are out; the log's upkeep comes before the next batch.
    if (log_pages >= 0) {
      auto started = Clock::now();
      AfterCommit(log_pages);
      upkeep_ns_ += Nanoseconds(started);
    }
    lock.lock();
  }
}

void SqliteStorage::AfterCommit(int log_pages) {
  // The log holds what this commit wrote on top of the last one's, or only this commit's when
  // it started over.
  int before = log_pages_.exchange(log_pages);
  log_pages_written_ += static_cast<uint64_t>(log_pages >= before ? log_pages - before : log_pages);
  if (log_pages < bg_checkpoint_at_) bg_checkpoint_at_ = 0;
  int step = std::max(1, options_.checkpoint_pages / 4);
  if (log_pages >= options_.checkpoint_pages) {
    // The thread copies the log in steps while the writer keeps adding to it, so it never quite
    // catches up. Copying the rest here, between batches, lets the next transaction start the
    // log over, which keeps it bounded and its writes in place. A step of the thread still
    // running would make this copy give up at once (a passive checkpoint does not wait), and on
    // a loaded machine the log then grows past the bound: wait for that step to end first.
    std::lock_guard running(checkpoint_run_mutex_);
    int log = 0, copied = 0;
    if (sqlite3_wal_checkpoint_v2(writer_db_->db(), nullptr, SQLITE_CHECKPOINT_PASSIVE, &log, &copied) == SQLITE_OK)
      ++checkpoints_;
  } else if (log_pages - bg_checkpoint_at_ >= step) {
    // In steps rather than after every commit: each checkpoint ends with a sync of the
    // database file, which competes with the log's own syncs for the disk.
    bg_checkpoint_at_ = log_pages;
    {
      std::lock_guard lock(checkpoint_mutex_);
      checkpoint_wanted_ = true;
    }
    checkpoint_wake_.notify_one();
  }
}

void SqliteStorage::CheckpointLoop() {
  std::unique_lock lock(checkpoint_mutex_);
  while (true) {
    checkpoint_wake_.wait(lock, [&] { return checkpoint_stop_ || checkpoint_wanted_; });
    if (checkpoint_stop_) return;
    checkpoint_wanted_ = false;
    lock.unlock();
    // Passive: copies what no reader still needs, never waits for the writer or readers.
    {
      std::lock_guard running(checkpoint_run_mutex_);
      int log = 0, copied = 0;
      if (sqlite3_wal_checkpoint_v2(checkpoint_db_->db(), nullptr, SQLITE_CHECKPOINT_PASSIVE, &log, &copied) ==
          SQLITE_OK)
        ++checkpoints_;
    }
    lock.lock();
  }
}

void SqliteStorage::RunBatch(std::deque<Job*>& batch) {
  Connection& c = *writer_db_;
  // `cause` is read before the clean-up rollback, whose own message ("no transaction is
  // active") would hide why the batch failed.
  auto fail_all = [&](const std::string& why, const std::string& cause) {
    auto error = std::make_exception_ptr(StorageError(why + ": " + cause));
    for (Job* j : batch) j->error = error;
  };
  auto rollback_and_fail = [&](const std::string& why) {
    std::string cause = Cause(c.db());
    if (!sqlite3_get_autocommit(c.db())) c.Control("ROLLBACK");
    fail_all(why, cause);
  };
  auto started = Clock::now();
  if (!c.Control("BEGIN IMMEDIATE")) return fail_all("database is busy or unavailable", Cause(c.db()));
  for (Job* j : batch) {
    if (!c.Control("SAVEPOINT request")) return rollback_and_fail("database savepoint failed");
    bool keep = false;
    try {
      keep = (*j->work)(*tx_);
    } catch (...) {
      j->error = std::current_exception();
    }
    if (sqlite3_get_autocommit(c.db())) {
      // SQLite rolled the whole transaction back (I/O error, disk full): every request of the
      // batch lost its changes, so none of them may be answered as done.
      return fail_all("database transaction was aborted", Cause(c.db()));
    }
    bool ok = keep ? c.Control("RELEASE request")
                   : c.Control("ROLLBACK TO request") && c.Control("RELEASE request");
    if (!ok) return rollback_and_fail("database savepoint failed");
  }
  auto committing = Clock::now();
  statement_ns_ += Nanoseconds(started);
  if (!c.Control("COMMIT")) return rollback_and_fail("database commit failed");
  commit_ns_ += Nanoseconds(committing);
  ++commits_;
  committed_requests_ += batch.size();
}

}  // namespace server
