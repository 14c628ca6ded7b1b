#include "server/PostgresStorage.h"

#include <algorithm>
#include <charconv>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <optional>
#include <random>
#include <thread>
#include <utility>

#include <libpq-fe.h>

#include "server/DatabaseUrl.h"
#include "server/IdList.h"
#include "server/StorageSchema.h"

namespace server {
namespace {

// 1: the first layout (the tables of SQLite's schema 2, with PostgreSQL types).
constexpr int kSchemaVersion = 1;

// Held while one server creates or upgrades the tables, so instances starting together do it once.
constexpr const char* kSetUpLock = "SELECT pg_advisory_xact_lock(7315060129)";

constexpr const char* kSchema = R"sql(
CREATE TABLE IF NOT EXISTS dewlets_schema(
  id INTEGER PRIMARY KEY CHECK (id = 1),
  version INTEGER NOT NULL);
)sql";

// Type identifiers of the parameters (PostgreSQL's fixed catalogue numbers).
constexpr Oid kInt8 = 20, kBytea = 17, kText = 25, kInt8Array = 1016;

enum class Sql : int {
  BeginWrite, BeginRead, Commit, Rollback, Claim,
  FindSession, FindReply, FindPlayer, CreatePlayer, SetToken, TouchSession,
  LoadPlayer, LoadCharas, AddCounts, SaveSpot, SaveFavorite, SaveAd,
  LoadRound, SaveRound, StoreReply, PruneScan, PruneDelete,
  Count
};

struct StatementText {
  const char* sql;
  const char* types;  // one letter per parameter: i int8, b bytea, t text, a int8[] (sent as text)
};

// Indexed by Sql.
constexpr StatementText kStatements[] = {
    {"BEGIN ISOLATION LEVEL REPEATABLE READ", ""},
    {"BEGIN ISOLATION LEVEL REPEATABLE READ READ ONLY", ""},
    {"COMMIT", ""},
    {"ROLLBACK", ""},
    // An update that changes nothing but takes the row: a concurrent claim of the same player
    // waits for this transaction and then fails with a serialization error.
    {"UPDATE players SET token_used = token_used WHERE player_id = $1", "i"},
    {"SELECT player_id, id_hash, token_hash, token_used FROM players WHERE token_hash = $1", "b"},
    {"SELECT form_hash, body, created_at, format FROM stored_replies WHERE reply_key = $1", "b"},
    {"SELECT player_id FROM players WHERE id_hash = $1", "b"},
    {"INSERT INTO players(id_hash, created_at) VALUES($1, $2) ON CONFLICT (id_hash) DO NOTHING RETURNING player_id",
     "bi"},
    {"UPDATE players SET token_hash = $2, token_used = $3 WHERE player_id = $1", "ibi"},
    {"UPDATE players SET token_used = $2 WHERE player_id = $1", "ii"},
    {"SELECT " DEWLETS_PLAYER_RECORD_COLUMNS " FROM players WHERE player_id = $1",
     "i"},
    {"SELECT chara_id, chara_count FROM charas WHERE player_id = $1 AND chara_count > 0 ORDER BY chara_id", "i"},
    // One statement for the whole list; repeats are summed first, since one insert may not
    // change a row twice.
    {"INSERT INTO charas(player_id, chara_id, chara_count) "
     "SELECT $1, id, count(*) FROM unnest($2::int8[]) AS id GROUP BY id "
     "ON CONFLICT (player_id, chara_id) DO UPDATE SET chara_count = charas.chara_count + EXCLUDED.chara_count",
     "ia"},
    {"UPDATE players SET spot1 = $2, spot2 = $3, spot3 = $4, spot4 = $5, stage_flag = $6 WHERE player_id = $1",
     "iiiiii"},
    {"UPDATE players SET fav1 = $2, fav2 = $3, fav3 = $4, fav4 = $5, fav5 = $6 WHERE player_id = $1", "iiiiii"},
    {"UPDATE players SET ad_until = $2, ad_day = $3, ad_count = $4 WHERE player_id = $1", "iiti"},
    {"SELECT " DEWLETS_ROUND_COLUMNS " FROM rounds WHERE player_id = $1",
     "i"},
    {"INSERT INTO rounds(player_id, stage_id, spot_id, chara_ids, reported, caught, recovered, opened_at) "
     "VALUES($1, $2, $3, $4, $5, $6, $7, $8) ON CONFLICT (player_id) DO UPDATE SET stage_id = EXCLUDED.stage_id, "
     "spot_id = EXCLUDED.spot_id, chara_ids = EXCLUDED.chara_ids, reported = EXCLUDED.reported, "
     "caught = EXCLUDED.caught, recovered = EXCLUDED.recovered, opened_at = EXCLUDED.opened_at",
     "iiititii"},
    // Replacing (an expired reply under the same key) gives the row a new place at the end.
    {"INSERT INTO stored_replies(reply_key, form_hash, body, created_at, format) VALUES($1, $2, $3, $4, $5) "
     "ON CONFLICT (reply_key) DO UPDATE SET reply_id = DEFAULT, form_hash = EXCLUDED.form_hash, "
     "body = EXCLUDED.body, created_at = EXCLUDED.created_at, format = EXCLUDED.format",
     "bbbii"},
    {"SELECT reply_id, created_at FROM stored_replies ORDER BY reply_id LIMIT $1", "i"},
    {"DELETE FROM stored_replies WHERE reply_id <= $1", "i"},
};
static_assert(std::size(kStatements) == static_cast<size_t>(Sql::Count));

std::string Trimmed(std::string s) {
  while (!s.empty() && (s.back() == '\n' || s.back() == ' ')) s.pop_back();
  return s;
}

using Clock = std::chrono::steady_clock;

uint64_t Nanoseconds(Clock::time_point since) {
  return static_cast<uint64_t>(std::chrono::duration_cast<std::chrono::nanoseconds>(Clock::now() - since).count());
}

// A failed statement, with what its SQLSTATE says about running the work again.
class PgFailure : public StorageError {
 public:
  PgFailure(const std::string& what, std::string state, bool lost)
      : StorageError(what), state_(std::move(state)), lost_(lost) {}
  /// Another transaction got there first (serialization failure, deadlock): a new attempt can succeed.
  bool conflict() const { return state_ == "40001" || state_ == "40P01"; }
  /// The connection is gone (the server restarted, an administrator ended it, the network).
  bool lost() const { return lost_; }

 private:
  std::string state_;
  bool lost_;
};

// Parameters of one statement, in PostgreSQL's binary formats (big-endian integers, raw bytes).
class Params {
 public:
  Params& Int(int64_t v) {
    std::string b(8, '\0');
    auto u = static_cast<uint64_t>(v);
    for (int i = 7; i >= 0; --i, u >>= 8) b[static_cast<size_t>(i)] = static_cast<char>(u & 0xff);
    return Add(std::move(b), 1);
  }
  Params& Bytes(std::string_view b) { return Add(std::string(b), 1); }
  Params& Text(std::string_view t) { return Add(std::string(t), 1); }
  Params& IntArray(const std::vector<int>& ids) { return Add("{" + JoinIds(ids) + "}", 0); }

  int size() const { return static_cast<int>(values_.size()); }
  const std::vector<std::string>& values() const { return values_; }
  const std::vector<int>& formats() const { return formats_; }

 private:
  Params& Add(std::string v, int format) {
    values_.push_back(std::move(v));
    formats_.push_back(format);
    return *this;
  }
  std::vector<std::string> values_;
  std::vector<int> formats_;
};

// The rows of one statement; binary columns.
class Result {
 public:
  explicit Result(PGresult* r) : r_(r, &PQclear) {}
  int rows() const { return PQntuples(r_.get()); }
  /// Rows the statement changed.
  int64_t affected() const {
    const char* n = PQcmdTuples(r_.get());
    return n && *n ? std::atoll(n) : 0;
  }
  std::string status() const { return PQcmdStatus(r_.get()); }
  PGresult* raw() const { return r_.get(); }
  bool null(int row, int col) const { return PQgetisnull(r_.get(), row, col) != 0; }
  /// A smallint, integer or bigint column.
  int64_t Int(int row, int col) const {
    if (null(row, col)) return 0;
    auto* p = reinterpret_cast<const unsigned char*>(PQgetvalue(r_.get(), row, col));
    int n = PQgetlength(r_.get(), row, col);
    if (n < 1 || n > 8) throw StorageError("the database answered an integer of an unexpected size");
    uint64_t v = 0;
    for (int i = 0; i < n; ++i) v = (v << 8) | p[i];
    if (n < 8 && (p[0] & 0x80)) v |= ~uint64_t{0} << (8 * n);  // negative: extend the sign
    return static_cast<int64_t>(v);
  }
  /// A bytea or text column, as bytes.
  std::string Bytes(int row, int col) const {
    if (null(row, col)) return {};
    return std::string(PQgetvalue(r_.get(), row, col), static_cast<size_t>(PQgetlength(r_.get(), row, col)));
  }

 private:
  std::unique_ptr<PGresult, decltype(&PQclear)> r_;
};

}  // namespace

// One libpq connection and its statements, each prepared once and run with parameters.
class PostgresStorage::Connection {
 public:
  Connection(PGconn* conn, std::string conninfo) : conn_(conn), conninfo_(std::move(conninfo)) {
    // Notices ("relation already exists, skipping") would go to stderr.
    PQsetNoticeProcessor(conn_, [](void*, const char*) {}, nullptr);
  }
  ~Connection() { PQfinish(conn_); }
  Connection(const Connection&) = delete;
  Connection& operator=(const Connection&) = delete;

  PGconn* raw() const { return conn_; }
  bool ok() const { return PQstatus(conn_) == CONNECTION_OK; }
  bool idle() const { return PQtransactionStatus(conn_) == PQTRANS_IDLE; }

  /// Prepares every statement (after the tables exist: preparing checks the names).
  void PrepareAll() {
    for (size_t i = 0; i < std::size(kStatements); ++i) {
      const StatementText& st = kStatements[i];
      std::vector<Oid> types;
      for (const char* t = st.types; *t; ++t)
        types.push_back(*t == 'i' ? kInt8 : *t == 'b' ? kBytea : *t == 't' ? kText : kInt8Array);
      Result r(PQprepare(conn_, Name(i).c_str(), st.sql, static_cast<int>(types.size()), types.data()));
      Check(r, PGRES_COMMAND_OK, "a statement could not be prepared");
    }
    prepared_ = true;
  }

  /// Runs a prepared statement; throws PgFailure when it fails.
  Result Exec(Sql id, const Params& p = {}) {
    std::vector<const char*> values;
    std::vector<int> lengths;
    for (const auto& v : p.values()) {
      values.push_back(v.data());
      lengths.push_back(static_cast<int>(v.size()));
    }
    Result r(PQexecPrepared(conn_, Name(static_cast<size_t>(id)).c_str(), p.size(), values.data(), lengths.data(),
                            p.formats().data(), 1));
    Check(r, -1, "database statement failed");
    return r;
  }

  /// Runs one set-up statement, constant text without values; binary results. Throws PgFailure.
  Result ExecOne(const char* sql, const char* what) {
    Result r(PQexecParams(conn_, sql, 0, nullptr, nullptr, nullptr, nullptr, 1));
    Check(r, -1, what);
    return r;
  }

  /// Runs constant set-up statements (the table definitions); throws PgFailure.
  void ExecScript(const char* sql, const char* what) {
    Result r(PQexec(conn_, sql));
    Check(r, -1, what);
  }

  /// Ends whatever transaction is open, ignoring failures (the connection is dropped if it stays unusable).
  void Abandon() noexcept {
    if (!ok() || idle()) return;
    if (prepared_) {
      PQclear(PQexecPrepared(conn_, Name(static_cast<size_t>(Sql::Rollback)).c_str(), 0, nullptr, nullptr, nullptr, 1));
    } else {
      PQclear(PQexec(conn_, "ROLLBACK"));  // set-up, before the statements exist
    }
  }

 private:
  static std::string Name(size_t i) { return "dewlets_" + std::to_string(i); }

  void Check(const Result& r, int expected, const char* what) {
    PGresult* raw = r.raw();
    ExecStatusType s = raw ? PQresultStatus(raw) : PGRES_FATAL_ERROR;
    bool good = expected >= 0 ? s == expected : (s == PGRES_COMMAND_OK || s == PGRES_TUPLES_OK);
    if (good) return;
    // The primary message only: the detail line can quote the values of the statement.
    const char* state = raw ? PQresultErrorField(raw, PG_DIAG_SQLSTATE) : nullptr;
    const char* primary = raw ? PQresultErrorField(raw, PG_DIAG_MESSAGE_PRIMARY) : nullptr;
    std::string why = primary ? primary : Trimmed(PQerrorMessage(conn_));
    std::string code = state ? state : "";
    bool lost = !ok() || code.rfind("08", 0) == 0 || code == "57P01" || code == "57P02" || code == "57P03";
    throw PgFailure(RedactSecrets(std::string(what) + ": " + why, conninfo_), code, lost);
  }
  PGconn* conn_;
  std::string conninfo_;
  bool prepared_ = false;
};

namespace {

using Connection = PostgresStorage::Connection;

// Lookups shared by readers and transactions. A failure is remembered, so a work function that
// swallows it cannot commit what remains of an aborted transaction.
class Statements {
 public:
  explicit Statements(Connection& c) : c_(c) {}

  Result Exec(Sql id, const Params& p = {}) {
    try {
      return c_.Exec(id, p);
    } catch (const PgFailure& f) {
      if (!failure_) failure_ = f;
      throw;
    }
  }
  const std::optional<PgFailure>& failure() const { return failure_; }

  std::optional<SessionRow> FindSession(std::string_view token_hash) {
    auto r = Exec(Sql::FindSession, Params().Bytes(token_hash));
    if (r.rows() == 0) return std::nullopt;
    return SessionRow{r.Int(0, 0), r.Bytes(0, 1), r.Bytes(0, 2), r.Int(0, 3)};
  }

  std::optional<StoredReply> FindReply(std::string_view reply_key) {
    auto r = Exec(Sql::FindReply, Params().Bytes(reply_key));
    if (r.rows() == 0) return std::nullopt;
    int64_t format = r.Int(0, 3);
    if (format != static_cast<int>(ReplyFormat::SealedBody) && format != static_cast<int>(ReplyFormat::Record))
      throw StorageError("a stored reply has an unknown format");
    return StoredReply{r.Bytes(0, 0), r.Bytes(0, 1), r.Int(0, 2), static_cast<ReplyFormat>(format)};
  }

 private:
  Connection& c_;
  std::optional<PgFailure> failure_;
};

}  // namespace

class PostgresStorage::Reader : public StorageReader {
 public:
  explicit Reader(Connection& c) : s_(c) {}
  std::optional<SessionRow> FindSession(std::string_view token_hash) override { return s_.FindSession(token_hash); }
  std::optional<StoredReply> FindReply(std::string_view reply_key) override { return s_.FindReply(reply_key); }
  const std::optional<PgFailure>& failure() const { return s_.failure(); }

 private:
  Statements s_;
};

class PostgresStorage::Tx : public StorageTx {
 public:
  explicit Tx(Connection& c) : s_(c) {}
  const std::optional<PgFailure>& failure() const { return s_.failure(); }

  std::optional<SessionRow> FindSession(std::string_view token_hash) override { return s_.FindSession(token_hash); }
  std::optional<StoredReply> FindReply(std::string_view reply_key) override { return s_.FindReply(reply_key); }

  std::optional<int64_t> FindPlayer(std::string_view id_hash) override {
    auto r = s_.Exec(Sql::FindPlayer, Params().Bytes(id_hash));
    if (r.rows() == 0) return std::nullopt;
    return r.Int(0, 0);
  }

  std::optional<int64_t> CreatePlayer(std::string_view id_hash, int64_t now) override {
    auto r = s_.Exec(Sql::CreatePlayer, Params().Bytes(id_hash).Int(now));
    if (r.rows() == 0) return std::nullopt;
    int64_t id = r.Int(0, 0);
    claimed_.push_back(id);  // a new row no one else can see yet
    return id;
  }

  void SetToken(int64_t player_id, std::string_view token_hash, int64_t now) override {
    Update(player_id, Sql::SetToken, Params().Int(player_id).Bytes(token_hash).Int(now));
  }

  void TouchSession(int64_t player_id, int64_t now) override {
    Update(player_id, Sql::TouchSession, Params().Int(player_id).Int(now));
  }

  PlayerRecords LoadRecords(int64_t player_id) override {
    Claim(player_id);
    PlayerRecords rec;
    auto p = s_.Exec(Sql::LoadPlayer, Params().Int(player_id));
    if (p.rows() > 0) ReadPlayerColumns([&](int i) { return p.Int(0, i); }, [&](int i) { return p.Bytes(0, i); }, rec);
    auto c = s_.Exec(Sql::LoadCharas, Params().Int(player_id));
    for (int i = 0; i < c.rows(); ++i) rec.charas.push_back(ReadCharaColumns(c.Int(i, 0), c.Int(i, 1)));
    return rec;
  }

  void AddCounts(int64_t player_id, const std::vector<int>& chara_ids) override {
    Claim(player_id);
    if (chara_ids.empty()) return;
    s_.Exec(Sql::AddCounts, Params().Int(player_id).IntArray(chara_ids));
  }

  void SaveSpot(int64_t player_id, const SpotFlags& v) override {
    Update(player_id, Sql::SaveSpot,
           Params().Int(player_id).Int(v.spot1).Int(v.spot2).Int(v.spot3).Int(v.spot4).Int(v.stage_flag));
  }

  void SaveFavorite(int64_t player_id, const FavoriteSlots& v) override {
    Update(player_id, Sql::SaveFavorite,
           Params().Int(player_id).Int(v.chara_id1).Int(v.chara_id2).Int(v.chara_id3).Int(v.chara_id4).Int(v.chara_id5));
  }

  void SaveAd(int64_t player_id, int64_t ad_until, std::string_view ad_day, int ad_count) override {
    Update(player_id, Sql::SaveAd, Params().Int(player_id).Int(ad_until).Text(ad_day).Int(ad_count));
  }

  std::optional<RoundRow> LoadRound(int64_t player_id) override {
    Claim(player_id);
    auto r = s_.Exec(Sql::LoadRound, Params().Int(player_id));
    if (r.rows() == 0) return std::nullopt;
    return ReadRoundColumns([&](int i) { return r.Int(0, i); }, [&](int i) { return r.Bytes(0, i); });
  }

  void SaveRound(int64_t player_id, const RoundRow& r) override {
    Claim(player_id);
    s_.Exec(Sql::SaveRound, Params()
                                .Int(player_id)
                                .Int(r.stage_id)
                                .Int(r.spot_id)
                                .Text(JoinIds(r.chara_ids))
                                .Int(r.reported)
                                .Text(JoinIds(r.caught))
                                .Int(r.recovered)
                                .Int(r.opened_at));
  }

  void StoreReply(std::string_view reply_key, const StoredReply& r) override {
    s_.Exec(Sql::StoreReply, Params()
                                 .Bytes(reply_key)
                                 .Bytes(r.form_hash)
                                 .Bytes(r.body)
                                 .Int(r.created_at)
                                 .Int(static_cast<int>(r.format)));
  }

  int64_t PruneReplies(int64_t cutoff, int64_t limit) override {
    // The first row that is not expired ends the slice: a row written under a clock set back
    // waits for its neighbours.
    auto scan = s_.Exec(Sql::PruneScan, Params().Int(limit));
    int64_t last = 0, count = 0;
    for (int i = 0; i < scan.rows() && scan.Int(i, 1) < cutoff; ++i) last = scan.Int(i, 0), ++count;
    if (count == 0) return 0;
    return s_.Exec(Sql::PruneDelete, Params().Int(last)).affected();
  }

 private:
  bool Claimed(int64_t player_id) const {
    return std::find(claimed_.begin(), claimed_.end(), player_id) != claimed_.end();
  }
  // Everything this transaction does to a player follows its claim on the player's row.
  void Claim(int64_t player_id) {
    if (Claimed(player_id)) return;
    s_.Exec(Sql::Claim, Params().Int(player_id));
    claimed_.push_back(player_id);
  }
  // An update of the player's row is a claim of its own.
  void Update(int64_t player_id, Sql id, const Params& p) {
    s_.Exec(id, p);
    if (!Claimed(player_id)) claimed_.push_back(player_id);
  }

  Statements s_;
  std::vector<int64_t> claimed_;
};

int PostgresStorage::schema_version() { return kSchemaVersion; }

PostgresStorage::PostgresStorage(Options options)
    : options_(std::move(options)), shown_(RedactDatabaseUrl(options_.conninfo)) {
  if (options_.max_connections < 1) options_.max_connections = 1;
  if (options_.max_attempts < 1) options_.max_attempts = 1;
  auto c = Connect();
  SetUpSchema(*c);
  c->PrepareAll();
  open_ = 1;
  idle_.push_back(std::move(c));
}

PostgresStorage::~PostgresStorage() {
  std::lock_guard lock(mutex_);
  idle_.clear();
}

void PostgresStorage::Fail(const std::string& what) const {
  throw StorageError(RedactSecrets("database " + shown_ + ": " + what, options_.conninfo));
}

std::unique_ptr<PostgresStorage::Connection> PostgresStorage::Connect() {
  // Settings before "dbname" are defaults: the URL, expanded in its place, overrides them.
  std::string timeout = std::to_string(options_.connect_timeout_seconds);
  const char* keys[] = {"connect_timeout", "fallback_application_name", "dbname", nullptr};
  const char* values[] = {timeout.c_str(), "dewlets-server", options_.conninfo.c_str(), nullptr};
  PGconn* conn = PQconnectdbParams(keys, values, 1);
  if (!conn) Fail("cannot connect: out of memory");
  if (PQstatus(conn) != CONNECTION_OK) {
    std::string why = Trimmed(PQerrorMessage(conn));
    PQfinish(conn);
    Fail("cannot connect: " + why);
  }
  return std::make_unique<Connection>(conn, options_.conninfo);
}

void PostgresStorage::SetUpSchema(Connection& c) {
  try {
    c.ExecOne("BEGIN", "cannot start the set-up");
    c.ExecOne(kSetUpLock, "cannot lock for set-up");
    int version = 0;
    if (!c.ExecOne("SELECT to_regclass('dewlets_schema')", "cannot look for the tables").null(0, 0)) {
      auto r = c.ExecOne("SELECT version FROM dewlets_schema WHERE id = 1", "cannot read the schema version");
      if (r.rows() > 0) version = static_cast<int>(r.Int(0, 0));
    }
    if (version > kSchemaVersion) {
      c.Abandon();
      Fail("was written by a newer server (schema " + std::to_string(version) + ")");
    }
    if (version < kSchemaVersion) {
      c.ExecScript(kSchema, "cannot create the tables");
      c.ExecScript(TablesSql(kPostgresDialect).c_str(), "cannot create the tables");
      // Written as a constant: the version is this program's, never outside input.
      static const std::string kSetVersion =
          "INSERT INTO dewlets_schema(id, version) VALUES(1, " + std::to_string(kSchemaVersion) +
          ") ON CONFLICT (id) DO UPDATE SET version = EXCLUDED.version";
      c.ExecOne(kSetVersion.c_str(), "cannot record the schema version");
    }
    c.ExecOne("COMMIT", "cannot commit the set-up");
  } catch (const PgFailure& f) {
    c.Abandon();
    Fail(f.what());
  }
}

std::unique_ptr<PostgresStorage::Connection> PostgresStorage::Take() {
  std::unique_lock lock(mutex_);
  while (true) {
    while (!idle_.empty()) {
      auto c = std::move(idle_.back());
      idle_.pop_back();
      if (c->ok()) return c;
      --open_;  // dropped by the server while idle: replaced below
    }
    if (open_ < options_.max_connections) {
      ++open_;
      lock.unlock();
      try {
        auto c = Connect();
        c->PrepareAll();
        return c;
      } catch (const PgFailure& f) {
        lock.lock();
        --open_;
        free_.notify_one();
        Fail(f.what());
      } catch (...) {
        lock.lock();
        --open_;
        free_.notify_one();
        throw;
      }
    }
    if (!free_.wait_for(lock, options_.connection_wait,
                        [&] { return !idle_.empty() || open_ < options_.max_connections; }))
      Fail("no connection became free in time");
  }
}

void PostgresStorage::Return(std::unique_ptr<Connection> c) {
  std::unique_ptr<Connection> dropped;
  {
    std::lock_guard lock(mutex_);
    if (c && c->ok() && c->idle()) {
      idle_.push_back(std::move(c));
    } else {
      dropped = std::move(c);
      --open_;
    }
  }
  free_.notify_one();
}

void PostgresStorage::DropIdle() {
  // One lost connection usually means the server restarted or ended them all: the idle ones
  // would each fail a request's attempt before being replaced.
  std::vector<std::unique_ptr<Connection>> dropped;
  {
    std::lock_guard lock(mutex_);
    dropped.swap(idle_);
    open_ -= dropped.size();
  }
  free_.notify_all();
}

namespace {
// A short random pause before the next attempt, growing with each one, so the requests that
// met each other do not meet again.
void Backoff(int attempt) {
  static thread_local std::mt19937 rng{std::random_device{}()};
  int ceiling_us = std::min(50'000, 500 << std::min(attempt, 7));
  std::uniform_int_distribution<int> pause(ceiling_us / 4, ceiling_us);
  std::this_thread::sleep_for(std::chrono::microseconds(pause(rng)));
}
}  // namespace

void PostgresStorage::Run(const std::function<bool(StorageTx&)>& work) {
  for (int attempt = 1;; ++attempt) {
    auto c = Take();
    bool committing = false;
    try {
      auto started = Clock::now();
      c->Exec(Sql::BeginWrite);
      Tx tx(*c);
      bool keep = false;
      std::exception_ptr thrown;
      try {
        keep = work(tx);
      } catch (const PgFailure&) {
        throw;
      } catch (...) {
        thrown = std::current_exception();
      }
      // A failed statement the work did not pass on still ends the attempt.
      if (tx.failure()) throw *tx.failure();
      statement_ns_ += Nanoseconds(started);
      if (thrown || !keep) {
        c->Abandon();  // a connection that cannot roll back is dropped, the outcome stands
        Return(std::move(c));
        ++requests_;
        if (thrown) std::rethrow_exception(thrown);
        return;
      }
      auto commit_started = Clock::now();
      committing = true;
      auto done = c->Exec(Sql::Commit);
      if (done.status() != "COMMIT") throw PgFailure("the transaction was rolled back", "", false);
      commit_ns_ += Nanoseconds(commit_started);
      Return(std::move(c));
      ++commits_;
      ++requests_;
      return;
    } catch (const PgFailure& f) {
      c->Abandon();
      Return(std::move(c));
      if (f.lost()) DropIdle();
      // A connection lost during COMMIT may or may not have committed: that is not run again
      // (the client's retry with the same key finds the reply if it was kept).
      bool again = f.conflict() || (f.lost() && !committing);
      if (committing && f.lost())
        Fail(std::string("the connection was lost while committing; the change may not have been kept: ") + f.what());
      if (!again) Fail(f.what());
      if (attempt >= options_.max_attempts)
        Fail("gave up after " + std::to_string(attempt) + " attempts: " + f.what());
      ++retries_;
      if (f.conflict()) Backoff(attempt);
    }
  }
}

void PostgresStorage::Read(const std::function<void(StorageReader&)>& work) {
  constexpr int kAttempts = 2;  // a second one on a fresh connection when the first was lost
  for (int attempt = 1;; ++attempt) {
    auto c = Take();
    try {
      c->Exec(Sql::BeginRead);
      Reader reader(*c);
      std::exception_ptr thrown;
      try {
        work(reader);
      } catch (const PgFailure&) {
        throw;
      } catch (...) {
        thrown = std::current_exception();
      }
      if (reader.failure()) throw *reader.failure();
      if (thrown) {
        c->Abandon();
        Return(std::move(c));
        std::rethrow_exception(thrown);
      }
      c->Exec(Sql::Commit);
      Return(std::move(c));
      return;
    } catch (const PgFailure& f) {
      c->Abandon();
      Return(std::move(c));
      if (f.lost()) DropIdle();
      if (!(f.lost() || f.conflict()) || attempt >= kAttempts) Fail(f.what());
      ++retries_;
    }
  }
}

StorageStats PostgresStorage::stats() const {
  StorageStats s;
  s.commits = commits_;
  s.requests = requests_;
  s.retries = retries_;
  s.statement_seconds = static_cast<double>(statement_ns_.load()) * 1e-9;
  s.commit_seconds = static_cast<double>(commit_ns_.load()) * 1e-9;
  return s;
}

}  // namespace server
