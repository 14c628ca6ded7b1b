#pragma once
// Where the server keeps players, sessions, rounds and stored replies. The game rules see only
// these interfaces; SqliteStorage is the embedded implementation, and PostgresStorage
// implements the same calls for several servers on one database (one transaction per Run, a
// lock on each player it touches instead of SQLite's single writer; Read on a read-only
// snapshot) without touching the rules.
//
// Identifiers and tokens reach storage only as SHA-256 digests ("hashes" below).
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "server/StorageRows.h"

namespace server {

/// A storage failure (I/O, a corrupt file, a database that stayed busy): the request fails with
/// a server error and none of its changes are kept.
class StorageError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

/// A player's login session, found by the digest of its token.
struct SessionRow {
  int64_t player_id = 0;
  std::string id_hash;     // digest of the player's device identifier
  std::string token_hash;  // digest of the login token, as stored
  int64_t last_used = 0;   // unix seconds
};

/// The player's records that replies carry.
struct PlayerRecords {
  std::vector<CharaCount> charas;  // ascending chara_id, counts > 0
  SpotFlags spot;
  FavoriteSlots favorite;
  int64_t ad_until = 0;  // unix seconds the advert period ends; 0 when none was started
  std::string ad_day;    // local date ("YYYY-MM-DD") that ad_count belongs to
  int ad_count = 0;
};

/// The player's current round: what the server hid, and what has been claimed of it.
struct RoundRow {
  int stage_id = 0;
  int spot_id = 0;
  std::vector<int> chara_ids;  // as drawn, repeats allowed
  bool reported = false;       // the catch report came in
  std::vector<int> caught;     // what that report claimed
  bool recovered = false;      // the advert recovery came in
  int64_t opened_at = 0;
};

/// How a stored reply's body is written.
enum class ReplyFormat : int {
  SealedBody = 1,  // the whole reply text, sealed under a key derived from the form
  Record = 2,      // a ReplyRecord; only its secret (a login token) is sealed
};

/// A reply kept for an idempotency key.
struct StoredReply {
  std::string form_hash;  // digest of the form that produced it
  std::string body;       // the reply as `format` says
  int64_t created_at = 0;
  ReplyFormat format = ReplyFormat::Record;
};

/// Lookups that need no write lock. Valid inside Storage::Read and Storage::Run.
class StorageReader {
 public:
  virtual ~StorageReader() = default;

  /// The session whose token digest this is.
  virtual std::optional<SessionRow> FindSession(std::string_view token_hash) = 0;
  /// The reply kept under `reply_key` (ReplyKeyDigest of its owner and request key), if any.
  virtual std::optional<StoredReply> FindReply(std::string_view reply_key) = 0;
};

/// The operations of one transaction. Only valid inside Storage::Run.
class StorageTx : public StorageReader {
 public:
  /// The player with this identifier digest, if registered.
  virtual std::optional<int64_t> FindPlayer(std::string_view id_hash) = 0;
  /// Registers a player; nullopt when the identifier digest is already registered.
  virtual std::optional<int64_t> CreatePlayer(std::string_view id_hash, int64_t now) = 0;
  /// Replaces the player's login token (one live token per player).
  virtual void SetToken(int64_t player_id, std::string_view token_hash, int64_t now) = 0;
  /// Marks the session as used now.
  virtual void TouchSession(int64_t player_id, int64_t now) = 0;

  /// The player's records.
  virtual PlayerRecords LoadRecords(int64_t player_id) = 0;
  /// Adds one to the player's count of each listed species (repeats add again).
  virtual void AddCounts(int64_t player_id, const std::vector<int>& chara_ids) = 0;
  /// Stores the special-stage flags.
  virtual void SaveSpot(int64_t player_id, const SpotFlags& spot) = 0;
  /// Stores the favourite slots.
  virtual void SaveFavorite(int64_t player_id, const FavoriteSlots& favorite) = 0;
  /// Stores the advert state.
  virtual void SaveAd(int64_t player_id, int64_t ad_until, std::string_view ad_day, int ad_count) = 0;

  /// The player's current round, if one was ever opened.
  virtual std::optional<RoundRow> LoadRound(int64_t player_id) = 0;
  /// Replaces the player's current round.
  virtual void SaveRound(int64_t player_id, const RoundRow& round) = 0;

  /// Keeps a reply under `reply_key`, replacing an expired one.
  virtual void StoreReply(std::string_view reply_key, const StoredReply& reply) = 0;
  /// Forgets at most `limit` replies created before `cutoff`; returns how many.
  virtual int64_t PruneReplies(int64_t cutoff, int64_t limit) = 0;
};

/// What a storage did since it opened, for figures: how its writes were grouped and where the
/// writer's time went.
struct StorageStats {
  uint64_t commits = 0;          // write transactions committed (each one sync of the log)
  uint64_t requests = 0;         // Run calls those commits held
  uint64_t log_pages = 0;        // pages the commits wrote to the log
  uint64_t checkpoints = 0;      // times the log was copied back into the database
  double statement_seconds = 0;  // writer time spent running statements
  double commit_seconds = 0;     // writer time spent committing (writing and syncing the log)
  double upkeep_seconds = 0;     // writer time spent on the log's upkeep between batches
  uint64_t retries = 0;          // times a request's work ran again after a conflict or a lost connection
};

class Storage {
 public:
  virtual ~Storage() = default;

  /// Runs `work` as one transaction: its changes are kept when it returns true and dropped when
  /// it returns false or throws (the exception is passed on). Returns once kept changes are
  /// durable. Throws StorageError when the database fails. `work` may be run again from the
  /// start when the database reports a conflict with another writer, so it keeps nothing from
  /// an attempt that did not finish.
  virtual void Run(const std::function<bool(StorageTx&)>& work) = 0;

  /// Runs `work` on a consistent read-only snapshot on the calling thread, without waiting for
  /// the writer: it sees every change committed before it started and none made after. Throws
  /// StorageError when the database fails. `work` may be run once more on a fresh connection
  /// when the first one was lost.
  virtual void Read(const std::function<void(StorageReader&)>& work) = 0;

  /// Counters since the storage was opened.
  virtual StorageStats stats() const = 0;
};

/// Opens the storage a URL names: "sqlite:PATH", or a libpq connection URI
/// ("postgresql://USER@HOST/DB", "postgres://..."). Throws std::invalid_argument for an unknown
/// scheme and StorageError when the database cannot be opened; neither message shows a password.
std::unique_ptr<Storage> OpenStorage(const std::string& url);

/// Settings of a PostgreSQL storage that a server's command line may change.
struct PostgresTuning {
  size_t max_connections = 16;  // connections open at most
  int max_attempts = 12;        // runs of one request's work when it keeps meeting conflicts
};

/// OpenStorage with the PostgreSQL settings `tuning` (ignored for SQLite).
std::unique_ptr<Storage> OpenStorage(const std::string& url, const PostgresTuning& tuning);

}  // namespace server
