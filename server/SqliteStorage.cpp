#include "server/SqliteStorage.h"

#include <charconv>
#include <cstdlib>
#include <unordered_map>

#include <sqlite3.h>

namespace server {

namespace {

constexpr int kSchemaVersion = 1;

constexpr const char* kSchema = R"sql(
CREATE TABLE IF NOT EXISTS players(
  player_id INTEGER PRIMARY KEY,
  id_hash BLOB NOT NULL UNIQUE,
  token_hash BLOB UNIQUE,
  token_used INTEGER NOT NULL DEFAULT 0,
  spot1 INTEGER NOT NULL DEFAULT 0, spot2 INTEGER NOT NULL DEFAULT 0,
  spot3 INTEGER NOT NULL DEFAULT 0, spot4 INTEGER NOT NULL DEFAULT 0,
  stage_flag INTEGER NOT NULL DEFAULT 0,
  fav1 INTEGER NOT NULL DEFAULT 0, fav2 INTEGER NOT NULL DEFAULT 0, fav3 INTEGER NOT NULL DEFAULT 0,
  fav4 INTEGER NOT NULL DEFAULT 0, fav5 INTEGER NOT NULL DEFAULT 0,
  ad_until INTEGER NOT NULL DEFAULT 0,
  ad_day TEXT NOT NULL DEFAULT '',
  ad_count INTEGER NOT NULL DEFAULT 0,
  created_at INTEGER NOT NULL);
CREATE TABLE IF NOT EXISTS charas(
  player_id INTEGER NOT NULL REFERENCES players(player_id),
  chara_id INTEGER NOT NULL,
  chara_count INTEGER NOT NULL,
  PRIMARY KEY(player_id, chara_id)) WITHOUT ROWID;
CREATE TABLE IF NOT EXISTS rounds(
  player_id INTEGER PRIMARY KEY REFERENCES players(player_id),
  stage_id INTEGER NOT NULL,
  spot_id INTEGER NOT NULL,
  chara_ids TEXT NOT NULL,
  reported INTEGER NOT NULL,
  caught TEXT NOT NULL,
  recovered INTEGER NOT NULL,
  opened_at INTEGER NOT NULL);
CREATE TABLE IF NOT EXISTS replies(
  reply_id INTEGER PRIMARY KEY,
  scope BLOB NOT NULL,
  key_hash BLOB NOT NULL,
  form_hash BLOB NOT NULL,
  body BLOB NOT NULL,
  created_at INTEGER NOT NULL);
CREATE UNIQUE INDEX IF NOT EXISTS replies_by_key ON replies(scope, key_hash);
CREATE INDEX IF NOT EXISTS replies_by_age ON replies(created_at);
)sql";

std::string JoinIds(const std::vector<int>& ids) {
  std::string s;
  for (int id : ids) {
    if (!s.empty()) s += ',';
    s += std::to_string(id);
  }
  return s;
}

std::vector<int> SplitIds(std::string_view s) {
  // Our own column, but still read defensively: a damaged value yields no ids rather than junk.
  std::vector<int> ids;
  while (!s.empty()) {
    size_t comma = s.find(',');
    std::string_view part = s.substr(0, comma);
    int v = 0;
    auto [ptr, ec] = std::from_chars(part.data(), part.data() + part.size(), v);
    if (ec != std::errc() || ptr != part.data() + part.size()) return {};
    ids.push_back(v);
    if (comma == std::string_view::npos) break;
    s.remove_prefix(comma + 1);
  }
  return ids;
}

}  // namespace

// One prepared statement in use: binds, steps, reads, and resets itself when done.
class Statement {
 public:
  Statement(sqlite3* db, sqlite3_stmt* s) : db_(db), s_(s) {}
  ~Statement() {
    sqlite3_reset(s_);
    sqlite3_clear_bindings(s_);
  }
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

class SqliteStorage::Tx : public StorageTx {
 public:
  explicit Tx(sqlite3* db) : db_(db) {}
  ~Tx() override {
    for (auto& [sql, stmt] : cache_) sqlite3_finalize(stmt);
  }

  // Every statement is prepared once per connection and reused; nothing outside is ever spliced
  // into SQL text.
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

  std::optional<int64_t> FindPlayer(std::string_view id_hash) override {
    auto s = Prepare("SELECT player_id FROM players WHERE id_hash = ?1");
    s.Bind(1, id_hash);
    if (!s.Step()) return std::nullopt;
    return s.Int(0);
  }

  std::optional<int64_t> CreatePlayer(std::string_view id_hash, int64_t now) override {
    auto s = Prepare("INSERT INTO players(id_hash, created_at) VALUES(?1, ?2) ON CONFLICT(id_hash) DO NOTHING");
    s.Bind(1, id_hash).Bind(2, now);
    s.Step();
    if (sqlite3_changes(db_) == 0) return std::nullopt;
    return sqlite3_last_insert_rowid(db_);
  }

  void SetToken(int64_t player_id, std::string_view token_hash, int64_t now) override {
    auto s = Prepare("UPDATE players SET token_hash = ?2, token_used = ?3 WHERE player_id = ?1");
    s.Bind(1, player_id).Bind(2, token_hash).Bind(3, now);
    s.Step();
  }

  std::optional<SessionRow> FindSession(std::string_view token_hash) override {
    auto s = Prepare("SELECT player_id, id_hash, token_hash, token_used FROM players WHERE token_hash = ?1");
    s.Bind(1, token_hash);
    if (!s.Step()) return std::nullopt;
    return SessionRow{s.Int(0), s.Blob(1), s.Blob(2), s.Int(3)};
  }

  void TouchSession(int64_t player_id, int64_t now) override {
    auto s = Prepare("UPDATE players SET token_used = ?2 WHERE player_id = ?1");
    s.Bind(1, player_id).Bind(2, now);
    s.Step();
  }

  PlayerRecords LoadRecords(int64_t player_id) override {
    PlayerRecords r;
    {
      auto s = Prepare(
          "SELECT spot1, spot2, spot3, spot4, stage_flag, fav1, fav2, fav3, fav4, fav5, ad_until, ad_day, ad_count "
          "FROM players WHERE player_id = ?1");
      s.Bind(1, player_id);
      if (s.Step()) {
        r.spot = {s.Int(0) != 0, s.Int(1) != 0, s.Int(2) != 0, s.Int(3) != 0, s.Int(4) != 0};
        r.favorite = {static_cast<int>(s.Int(5)), static_cast<int>(s.Int(6)), static_cast<int>(s.Int(7)),
                      static_cast<int>(s.Int(8)), static_cast<int>(s.Int(9))};
        r.ad_until = s.Int(10);
        r.ad_day = s.Text(11);
        r.ad_count = static_cast<int>(s.Int(12));
      }
    }
    auto s = Prepare(
        "SELECT chara_id, chara_count FROM charas WHERE player_id = ?1 AND chara_count > 0 ORDER BY chara_id");
    s.Bind(1, player_id);
    while (s.Step()) r.charas.push_back({static_cast<int>(s.Int(0)), static_cast<int>(s.Int(1)), false});
    return r;
  }

  void AddCounts(int64_t player_id, const std::vector<int>& chara_ids) override {
    for (int id : chara_ids) {
      auto s = Prepare(
          "INSERT INTO charas(player_id, chara_id, chara_count) VALUES(?1, ?2, 1) "
          "ON CONFLICT(player_id, chara_id) DO UPDATE SET chara_count = chara_count + 1");
      s.Bind(1, player_id).Bind(2, id);
      s.Step();
    }
  }

  void SaveSpot(int64_t player_id, const u_spot& v) override {
    auto s = Prepare(
        "UPDATE players SET spot1 = ?2, spot2 = ?3, spot3 = ?4, spot4 = ?5, stage_flag = ?6 WHERE player_id = ?1");
    s.Bind(1, player_id).Bind(2, v.spot1).Bind(3, v.spot2).Bind(4, v.spot3).Bind(5, v.spot4).Bind(6, v.stage_flag);
    s.Step();
  }

  void SaveFavorite(int64_t player_id, const u_favorite& v) override {
    auto s = Prepare(
        "UPDATE players SET fav1 = ?2, fav2 = ?3, fav3 = ?4, fav4 = ?5, fav5 = ?6 WHERE player_id = ?1");
    s.Bind(1, player_id).Bind(2, v.chara_id1).Bind(3, v.chara_id2).Bind(4, v.chara_id3).Bind(5, v.chara_id4)
        .Bind(6, v.chara_id5);
    s.Step();
  }

  void SaveAd(int64_t player_id, int64_t ad_until, std::string_view ad_day, int ad_count) override {
    auto s = Prepare("UPDATE players SET ad_until = ?2, ad_day = ?3, ad_count = ?4 WHERE player_id = ?1");
    s.Bind(1, player_id).Bind(2, ad_until).BindText(3, ad_day).Bind(4, ad_count);
    s.Step();
  }

  std::optional<RoundRow> LoadRound(int64_t player_id) override {
    auto s = Prepare(
        "SELECT stage_id, spot_id, chara_ids, reported, caught, recovered, opened_at FROM rounds WHERE player_id = ?1");
    s.Bind(1, player_id);
    if (!s.Step()) return std::nullopt;
    RoundRow r;
    r.stage_id = static_cast<int>(s.Int(0));
    r.spot_id = static_cast<int>(s.Int(1));
    r.chara_ids = SplitIds(s.Text(2));
    r.reported = s.Int(3) != 0;
    r.caught = SplitIds(s.Text(4));
    r.recovered = s.Int(5) != 0;
    r.opened_at = s.Int(6);
    return r;
  }

  void SaveRound(int64_t player_id, const RoundRow& r) override {
    auto s = Prepare(
        "INSERT INTO rounds(player_id, stage_id, spot_id, chara_ids, reported, caught, recovered, opened_at) "
        "VALUES(?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8) ON CONFLICT(player_id) DO UPDATE SET stage_id = excluded.stage_id, "
        "spot_id = excluded.spot_id, chara_ids = excluded.chara_ids, reported = excluded.reported, "
        "caught = excluded.caught, recovered = excluded.recovered, opened_at = excluded.opened_at");
    s.Bind(1, player_id).Bind(2, r.stage_id).Bind(3, r.spot_id).BindText(4, JoinIds(r.chara_ids))
        .Bind(5, r.reported).BindText(6, JoinIds(r.caught)).Bind(7, r.recovered).Bind(8, r.opened_at);
    s.Step();
  }

  std::optional<StoredReply> FindReply(std::string_view scope, std::string_view key_hash) override {
    auto s = Prepare("SELECT form_hash, body, created_at FROM replies WHERE scope = ?1 AND key_hash = ?2");
    s.Bind(1, scope).Bind(2, key_hash);
    if (!s.Step()) return std::nullopt;
    return StoredReply{s.Blob(0), s.Blob(1), s.Int(2)};
  }

  void StoreReply(std::string_view scope, std::string_view key_hash, const StoredReply& r) override {
    auto s = Prepare(
        "INSERT OR REPLACE INTO replies(scope, key_hash, form_hash, body, created_at) VALUES(?1, ?2, ?3, ?4, ?5)");
    s.Bind(1, scope).Bind(2, key_hash).Bind(3, r.form_hash).Bind(4, r.sealed).Bind(5, r.created_at);
    s.Step();
  }

  int64_t PruneReplies(int64_t cutoff) override {
    auto s = Prepare("DELETE FROM replies WHERE created_at < ?1");
    s.Bind(1, cutoff);
    s.Step();
    return sqlite3_changes64(db_);
  }

  /// Runs SQL without results (transaction control); false on failure.
  bool Exec(const char* sql) { return sqlite3_exec(db_, sql, nullptr, nullptr, nullptr) == SQLITE_OK; }

 private:
  sqlite3* db_;
  std::unordered_map<const char*, sqlite3_stmt*> cache_;
};

struct SqliteStorage::Job {
  const std::function<bool(StorageTx&)>* work = nullptr;
  std::exception_ptr error;
  bool done = false;
  std::condition_variable cv;
};

SqliteStorage::SqliteStorage(Options options) : options_(std::move(options)) {
  if (sqlite3_open_v2(options_.path.c_str(), &db_,
                      SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr) != SQLITE_OK) {
    std::string why = db_ ? sqlite3_errmsg(db_) : "out of memory";
    sqlite3_close(db_);
    throw StorageError("cannot open database " + options_.path + ": " + why);
  }
  auto fail = [&](const std::string& what) {
    std::string why = what + ": " + sqlite3_errmsg(db_);
    sqlite3_close(db_);
    db_ = nullptr;
    throw StorageError("database " + options_.path + ": " + why);
  };
  sqlite3_busy_timeout(db_, options_.busy_timeout_ms);
  sqlite3_exec(db_, "PRAGMA cache_size=-32768", nullptr, nullptr, nullptr);  // 32 MiB of pages
  sqlite3_extended_result_codes(db_, 1);
  // WAL + FULL: each commit syncs the log, so an answered change is on disk.
  char* mode = nullptr;
  auto read_mode = [](void* out, int, char** values, char**) {
    *static_cast<std::string*>(out) = values[0] ? values[0] : "";
    return 0;
  };
  std::string journal;
  if (sqlite3_exec(db_, "PRAGMA journal_mode=WAL", read_mode, &journal, &mode) != SQLITE_OK || journal != "wal") {
    sqlite3_free(mode);
    fail("cannot switch to write-ahead logging");
  }
  if (sqlite3_exec(db_, "PRAGMA synchronous=FULL; PRAGMA foreign_keys=ON;", nullptr, nullptr, nullptr) != SQLITE_OK)
    fail("cannot set durability");
  std::string version;
  sqlite3_exec(db_, "PRAGMA user_version", read_mode, &version, nullptr);
  if (std::atoi(version.c_str()) > kSchemaVersion) fail("was written by a newer server (schema " + version + ")");
  if (sqlite3_exec(db_, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) != SQLITE_OK) fail("cannot lock for set-up");
  if (sqlite3_exec(db_, kSchema, nullptr, nullptr, nullptr) != SQLITE_OK ||
      sqlite3_exec(db_, "PRAGMA user_version=1", nullptr, nullptr, nullptr) != SQLITE_OK ||
      sqlite3_exec(db_, "COMMIT", nullptr, nullptr, nullptr) != SQLITE_OK) {
    sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
    fail("cannot create the tables");
  }
  tx_ = std::make_unique<Tx>(db_);
  writer_ = std::thread([this] { WriterLoop(); });
}

SqliteStorage::~SqliteStorage() {
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  wake_.notify_all();
  if (writer_.joinable()) writer_.join();
  tx_.reset();
  sqlite3_close(db_);
}

void SqliteStorage::Run(const std::function<bool(StorageTx&)>& work) {
  Job job;
  job.work = &work;
  std::unique_lock lock(mutex_);
  if (stopping_) throw StorageError("storage is shutting down");
  queue_.push_back(&job);
  wake_.notify_one();
  job.cv.wait(lock, [&] { return job.done; });
  if (job.error) std::rethrow_exception(job.error);
}

void SqliteStorage::WriterLoop() {
  std::unique_lock lock(mutex_);
  while (true) {
    wake_.wait(lock, [&] { return stopping_ || !queue_.empty(); });
    if (queue_.empty()) return;  // stopping, and nothing left to run
    std::deque<Job*> batch;
    while (!queue_.empty() && batch.size() < options_.max_batch) {
      batch.push_back(queue_.front());
      queue_.pop_front();
    }
    lock.unlock();
    RunBatch(batch);
    lock.lock();
    for (Job* j : batch) {
      j->done = true;
      j->cv.notify_one();
    }
  }
}

void SqliteStorage::RunBatch(std::deque<Job*>& batch) {
  auto fail_all = [&](const std::string& why) {
    auto error = std::make_exception_ptr(StorageError(why + ": " + sqlite3_errmsg(db_)));
    for (Job* j : batch) j->error = error;
  };
  if (!tx_->Exec("BEGIN IMMEDIATE")) return fail_all("database is busy or unavailable");
  for (Job* j : batch) {
    if (!tx_->Exec("SAVEPOINT request")) {
      tx_->Exec("ROLLBACK");
      return fail_all("database savepoint failed");
    }
    bool keep = false;
    try {
      keep = (*j->work)(*tx_);
    } catch (...) {
      j->error = std::current_exception();
    }
    if (sqlite3_get_autocommit(db_)) {
      // SQLite rolled the whole transaction back (I/O error, disk full): every request of the
      // batch lost its changes, so none of them may be answered as done.
      return fail_all("database transaction was aborted");
    }
    bool ok = keep ? tx_->Exec("RELEASE request") : tx_->Exec("ROLLBACK TO request") && tx_->Exec("RELEASE request");
    if (!ok) {
      tx_->Exec("ROLLBACK");
      return fail_all("database savepoint failed");
    }
  }
  if (!tx_->Exec("COMMIT")) {
    tx_->Exec("ROLLBACK");
    fail_all("database commit failed");
  }
}

std::unique_ptr<Storage> OpenStorage(const std::string& url) {
  constexpr std::string_view kSqlite = "sqlite:";
  if (url.rfind(kSqlite, 0) == 0 && url.size() > kSqlite.size())
    return std::make_unique<SqliteStorage>(SqliteStorage::Options{url.substr(kSqlite.size())});
  if (url.rfind("postgres", 0) == 0)
    throw std::invalid_argument("this build has no PostgreSQL storage; use sqlite:PATH");
  throw std::invalid_argument("database must be given as sqlite:PATH");
}

}  // namespace server
