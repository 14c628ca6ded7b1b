// Both storages keep one contract: each request keeps or drops its own changes, readers see
// committed data only and never wait for a writer, records come back as stored, old replies are
// pruned in order, and a newer schema is refused. The SQLite log stays bounded as well.
#include <gtest/gtest.h>

#include <sqlite3.h>

#include <sys/resource.h>

#include <atomic>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <future>
#include <thread>

#include "PgCluster.h"
#include "ServerFixture.h"
#include "server/Crypto.h"
#include "server/PostgresStorage.h"
#include "server/SqliteStorage.h"

namespace servertest {
namespace {

// Makes the ids, tokens and form hashes the tests store; reply keys are its first 16 bytes.
std::string Digest(const std::string& s) { return server::Sha256(s); }

// Each backend offers the same Open and WriteSchemaVersion, so the typed tests run unchanged on
// both. The database belongs to the backend object, not to the storage, so calling Open again
// reaches the same data.
struct SqliteBackend {
  std::unique_ptr<server::Storage> Open() {
    server::SqliteStorage::Options o;
    o.path = (dir.path() / "s.db").string();
    return std::make_unique<server::SqliteStorage>(o);
  }
  void WriteSchemaVersion(int version) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open((dir.path() / "s.db").c_str(), &db), SQLITE_OK);
    sqlite3_exec(db, ("PRAGMA user_version=" + std::to_string(version)).c_str(), nullptr, nullptr, nullptr);
    sqlite3_close(db);
  }
  TempDir dir;
};

struct PostgresBackend {
  std::unique_ptr<server::Storage> Open() {
    server::PostgresStorage::Options o;
    o.conninfo = PgCluster::Shared().Uri(database);
    return std::make_unique<server::PostgresStorage>(o);
  }
  void WriteSchemaVersion(int version) {
    PgCluster::Shared().Exec(database, "UPDATE dewlets_schema SET version = " + std::to_string(version));
  }
  // Created along with the object, so a cluster that cannot start throws from the constructor,
  // where SetUp catches it.
  std::string database = PgCluster::Shared().CreateDatabase();
};

struct BackendNames {
  template <class T>
  static std::string GetName(int) {
    // Whatever is not SQLite is named Postgres, so a third backend needs its own branch here.
    return std::is_same_v<T, SqliteBackend> ? "Sqlite" : "Postgres";
  }
};

template <class Backend>
class StorageTest : public ::testing::Test {
 protected:
  // The backend is built here and not as a plain member so that an exception becomes a failure
  // with its message. A fatal failure in SetUp also makes gtest skip the test body, which would
  // otherwise use a null backend_.
  void SetUp() override {
    try {
      backend_ = std::make_unique<Backend>();
    } catch (const std::exception& e) {
      FAIL() << e.what();
    }
  }
  std::unique_ptr<server::Storage> Open() { return backend_->Open(); }
  std::unique_ptr<Backend> backend_;
};

using Backends = ::testing::Types<SqliteBackend, PostgresBackend>;
TYPED_TEST_SUITE(StorageTest, Backends, BackendNames);

// Of the 64 requests, 22 are kept (0, 3, ... 63), 21 return false and 21 throw. Running them from
// separate threads lets requests with different outcomes meet inside the storage.
TYPED_TEST(StorageTest, EachRequestKeepsOrDropsItsOwnChanges) {
  auto storage = this->Open();
  constexpr int kRequests = 64;
  std::vector<std::thread> threads;
  std::atomic<int> failures{0};
  for (int i = 0; i < kRequests; ++i)
    threads.emplace_back([&, i] {
      try {
        storage->Run([&](server::StorageTx& tx) {
          // The player is created before the outcome is chosen, so every refused or failed request
          // leaves something to undo.
          tx.CreatePlayer(Digest("p" + std::to_string(i)), 1);
          if (i % 3 == 1) return false;  // refused: its player must not appear
          if (i % 3 == 2) throw std::runtime_error("failed midway");
          return true;
        });
      } catch (const std::runtime_error&) {
        // Run hands the callback's exception back to the thread that called it. It has to be
        // caught here, since one that leaves a std::thread ends the process.
        ++failures;
      }
    });
  for (auto& t : threads) t.join();
  EXPECT_EQ(failures.load(), kRequests / 3);
  storage->Run([&](server::StorageTx& tx) {
    for (int i = 0; i < kRequests; ++i)
      EXPECT_EQ(tx.FindPlayer(Digest("p" + std::to_string(i))).has_value(), i % 3 == 0) << i;
    // This request only looks, so it has nothing to keep.
    return false;
  });
  auto stats = storage->stats();
  // Refused and failed requests count too, and so does the checking one above: 64 + 1 = 65.
  EXPECT_EQ(stats.requests, static_cast<uint64_t>(kRequests + 1));
  EXPECT_LE(stats.commits, stats.requests);
}

TYPED_TEST(StorageTest, ReadersSeeOnlyCommittedChangesAndNeverWaitForTheWriter) {
  auto storage = this->Open();
  const std::string token = Digest("token");
  // The two promises fix the order: the read starts after the writer has made its changes and ends
  // before the writer may commit.
  std::promise<void> written, release;
  auto writer = std::async(std::launch::async, [&] {
    storage->Run([&](server::StorageTx& tx) {
      auto player = tx.CreatePlayer(Digest("id"), 1);
      tx.SetToken(*player, token, 1);
      written.set_value();
      release.get_future().wait();  // the write transaction stays open
      return true;
    });
  });
  written.get_future().wait();
  // Starts as true so that a read that never ran its callback fails the check below.
  bool seen = true;
  // If Read waited for the writer, the test would hang here, because release is set only
  // afterwards.
  storage->Read([&](server::StorageReader& r) { seen = r.FindSession(token).has_value(); });
  EXPECT_FALSE(seen);  // and it returned while the writer still held its transaction
  release.set_value();
  // Waits for the commit and rethrows anything that failed in the writer's thread.
  writer.get();
  storage->Read([&](server::StorageReader& r) { seen = r.FindSession(token).has_value(); });
  EXPECT_TRUE(seen);
  // A failure inside a read is passed on and the pool keeps working.
  EXPECT_THROW(storage->Read([](server::StorageReader&) { throw server::StorageError("x"); }), server::StorageError);
  storage->Read([&](server::StorageReader& r) { seen = r.FindSession(token).has_value(); });
  EXPECT_TRUE(seen);
}

// Pruning walks the replies in the order they were stored, stops at the first one that has not
// expired, and removes no more than the given limit.
TYPED_TEST(StorageTest, PruningTakesTheOldestRepliesInSlices) {
  auto storage = this->Open();
  auto key = [](int i) { return Digest("k" + std::to_string(i)).substr(0, 16); };
  storage->Run([&](server::StorageTx& tx) {
    // Rows 0 to 9 carry the times 100 to 109, so a cutoff of 105 expires rows 0 to 4.
    for (int i = 0; i < 10; ++i) tx.StoreReply(key(i), {Digest("f"), "r", 100 + i, server::ReplyFormat::Record});
    // Written under a clock that was set back: kept until the rows before it go.
    tx.StoreReply(key(10), {Digest("f"), "r", 50, server::ReplyFormat::Record});
    tx.StoreReply(key(11), {Digest("f"), "r", 100, server::ReplyFormat::Record});
    return true;
  });
  int64_t removed[3] = {};
  storage->Run([&](server::StorageTx& tx) {
    removed[0] = tx.PruneReplies(105, 3);   // rows 0..2
    removed[1] = tx.PruneReplies(105, 10);  // rows 3, 4; row 5 (105) ends the slice
    // Rows 10 and 11 have times below 105, but row 5 stands before them and is not older than the
    // cutoff, so nothing goes.
    removed[2] = tx.PruneReplies(105, 10);  // nothing leads that is expired
    return true;
  });
  EXPECT_EQ(removed[0], 3);
  EXPECT_EQ(removed[1], 2);
  EXPECT_EQ(removed[2], 0);
  storage->Run([&](server::StorageTx& tx) {
    for (int i = 0; i < 12; ++i) EXPECT_EQ(tx.FindReply(key(i)).has_value(), i >= 5) << i;
    // With the cutoff at 1000 row 5 no longer blocks, and rows 5 to 11 go in one call, the two
    // late ones included.
    EXPECT_EQ(tx.PruneReplies(1000, 100), 7);
    return true;
  });
}

TYPED_TEST(StorageTest, RecordsComeBackAsStored) {
  auto storage = this->Open();
  // Digests hold zero bytes and bodies may too; times pass 32 bits.
  const std::string id = Digest("id"), token = Digest("t1"), body("a\0b", 3);
  constexpr int64_t kLate = int64_t{5} << 32;
  int64_t player = 0;
  storage->Run([&](server::StorageTx& tx) {
    // Zero stands for a failed create and is checked after the request, because a gtest ASSERT
    // returns void and cannot be used in a callback that returns bool.
    player = tx.CreatePlayer(id, 10).value_or(0);
    // A taken id gives an empty result instead of an exception, and the same transaction stays
    // usable for the calls that follow.
    EXPECT_FALSE(tx.CreatePlayer(id, 11).has_value());
    EXPECT_EQ(tx.FindPlayer(id), player);
    EXPECT_FALSE(tx.FindPlayer(Digest("other")).has_value());
    tx.SetToken(player, token, 20);
    // Each occurrence adds one, so this gives chara 3 three and chara 1 one. The next call raises
    // chara 1 to two, and the records list them by id as {1, 2}, {3, 3}.
    tx.AddCounts(player, {3, 1, 3, 3});
    tx.AddCounts(player, {1});
    tx.SaveSpot(player, {true, false, true, false, true});
    tx.SaveFavorite(player, {3, 1, 0, 0, 0});
    tx.SaveAd(player, kLate, "2026-06-01", 2);
    EXPECT_FALSE(tx.LoadRound(player).has_value());
    tx.SaveRound(player, {1, 2, {5, 5, 7}, false, {}, false, 30});
    // Every field differs from the first round and the list is shorter, so a value or list entry
    // left over from the first would show.
    tx.SaveRound(player, {2, 3, {8, 9}, true, {9}, true, kLate});  // replaces the first
    return true;
  });
  ASSERT_NE(player, 0);
  storage->Read([&](server::StorageReader& r) {
    auto session = r.FindSession(token);
    ASSERT_TRUE(session.has_value());
    EXPECT_EQ(session->player_id, player);
    EXPECT_EQ(session->id_hash, id);
    EXPECT_EQ(session->token_hash, token);
    EXPECT_EQ(session->last_used, 20);
  });
  storage->Run([&](server::StorageTx& tx) {
    auto rec = tx.LoadRecords(player);
    std::vector<std::pair<int, int>> counts;
    for (const auto& c : rec.charas) counts.emplace_back(c.chara_id, c.chara_count);
    EXPECT_EQ(counts, (std::vector<std::pair<int, int>>{{1, 2}, {3, 3}}));
    EXPECT_TRUE(rec.spot.spot1 && !rec.spot.spot2 && rec.spot.spot3 && !rec.spot.spot4 && rec.spot.stage_flag);
    EXPECT_EQ(rec.favorite.chara_id1, 3);
    EXPECT_EQ(rec.favorite.chara_id2, 1);
    EXPECT_EQ(rec.favorite.chara_id3, 0);
    EXPECT_EQ(rec.ad_until, kLate);
    EXPECT_EQ(rec.ad_day, "2026-06-01");
    EXPECT_EQ(rec.ad_count, 2);
    auto round = tx.LoadRound(player);
    EXPECT_TRUE(round.has_value());
    // Checked by hand in place of an ASSERT, so that an empty round is not dereferenced.
    if (!round) return false;
    EXPECT_EQ(round->stage_id, 2);
    EXPECT_EQ(round->spot_id, 3);
    EXPECT_EQ(round->chara_ids, (std::vector<int>{8, 9}));
    EXPECT_TRUE(round->reported);
    EXPECT_EQ(round->caught, (std::vector<int>{9}));
    EXPECT_TRUE(round->recovered);
    EXPECT_EQ(round->opened_at, kLate);
    tx.SetToken(player, Digest("t2"), 40);  // one live token: the first stops working
    // The later time 50 replaces the 40 given with the token, which the next read confirms.
    tx.TouchSession(player, 50);
    return true;
  });
  storage->Read([&](server::StorageReader& r) {
    EXPECT_FALSE(r.FindSession(token).has_value());
    auto session = r.FindSession(Digest("t2"));
    ASSERT_TRUE(session.has_value());
    EXPECT_EQ(session->last_used, 50);
  });
  // A replaced reply takes a new place at the end, so pruning reaches it last.
  auto key = [](int i) { return Digest("k" + std::to_string(i)).substr(0, 16); };
  storage->Run([&](server::StorageTx& tx) {
    tx.StoreReply(key(1), {Digest("f1"), "old", 100, server::ReplyFormat::Record});
    tx.StoreReply(key(2), {Digest("f2"), "r", 100, server::ReplyFormat::Record});
    tx.StoreReply(key(1), {Digest("f3"), body, 101, server::ReplyFormat::SealedBody});
    return true;
  });
  storage->Run([&](server::StorageTx& tx) {
    auto reply = tx.FindReply(key(1));
    EXPECT_TRUE(reply.has_value());
    if (reply) {
      EXPECT_EQ(reply->form_hash, Digest("f3"));
      EXPECT_EQ(reply->body, body);
      EXPECT_EQ(reply->created_at, 101);
      EXPECT_EQ(reply->format, server::ReplyFormat::SealedBody);
    }
    // Both replies are expired at 200, but the limit of 1 takes just the leading one. Had key 1
    // kept its first place, it would go here instead of key 2.
    EXPECT_EQ(tx.PruneReplies(200, 1), 1);
    EXPECT_FALSE(tx.FindReply(key(2)).has_value());
    EXPECT_TRUE(tx.FindReply(key(1)).has_value());
    return true;
  });
}

TYPED_TEST(StorageTest, ANewerSchemaIsRefused) {
  // The first open creates the schema, and reset closes the storage before the version is changed
  // behind its back.
  this->Open().reset();
  this->backend_->WriteSchemaVersion(99);
  // Caught by hand rather than with EXPECT_THROW so that the message can be checked as well.
  try {
    this->Open();
    ADD_FAILURE() << "opened a database of a newer server";
  } catch (const server::StorageError& e) {
    EXPECT_NE(std::string(e.what()).find("newer server"), std::string::npos) << e.what();
  }
}

TEST(SqliteStorageTest, TheLogIsCopiedBackAndStartsOverUnderSteadyWrites) {
  // A low threshold makes the log reach it many times within 600 commits.
  constexpr int kCheckpointPages = 40;
  TempDir dir_;
  server::SqliteStorage::Options o;
  o.path = (dir_.path() / "s.db").string();
  o.checkpoint_pages = kCheckpointPages;
  auto storage = std::make_unique<server::SqliteStorage>(o);
  auto wal = dir_.path() / "s.db-wal";
  uintmax_t largest = 0;
  for (int i = 0; i < 600; ++i) {
    storage->Run([&](server::StorageTx& tx) {
      std::string key = Digest("k" + std::to_string(i)).substr(0, 16);
      tx.StoreReply(key, {Digest("f"), std::string(2000, 'r'), i, server::ReplyFormat::Record});
      return true;
    });
    // The size is taken after each commit and the peak is kept, since a look at the end alone
    // would miss growth in between.
    largest = std::max(largest, std::filesystem::file_size(wal));
  }
  auto stats = storage->stats();
  EXPECT_EQ(stats.commits, 600u);
  EXPECT_GE(stats.log_pages, 600u);
  EXPECT_GT(stats.checkpoints, 0u);
  // Bounded near the threshold, whatever the number of commits (600 commits of a page or two
  // each would otherwise grow it past 600 pages).
  EXPECT_LE(largest, static_cast<uintmax_t>(3 * kCheckpointPages) * (4096 + 24) + 32);
  EXPECT_LT(storage->log_pages(), 3 * kCheckpointPages);
}

TEST(SqliteStorageTest, TheDatabaseFolderIsMadeOrNamedInTheError) {
  TempDir dir_;
  // Three folder levels are missing, so making just the last one would not be enough.
  auto nested = dir_.path() / "var" / "lib" / "dewlets" / "dewlets.db";
  EXPECT_NO_THROW(server::OpenStorage("sqlite:" + nested.string()));
  EXPECT_TRUE(std::filesystem::exists(nested));
  // A folder that cannot be made (a file stands in its way) is named, with what to do.
  std::ofstream(dir_.path() / "file") << "x";
  auto blocked = dir_.path() / "file" / "sub";
  try {
    server::OpenStorage("sqlite:" + (blocked / "dewlets.db").string());
    ADD_FAILURE() << "opened a database under a file";
  } catch (const server::StorageError& e) {
    // The message has to name the folder, not the database file inside it.
    EXPECT_NE(std::string(e.what()).find("cannot create the database folder " + blocked.string()), std::string::npos)
        << e.what();
  }
}

// Lowers the process's file size limit to make a commit fail, then checks the error text, the
// rollback and the recovery.
TEST(SqliteStorageTest, AFullDiskFailsTheBatchWithItsRealCauseAndKeepsNothing) {
  TempDir dir_;
  server::SqliteStorage::Options o;
  o.path = (dir_.path() / "s.db").string();
  auto storage = std::make_unique<server::SqliteStorage>(o);
  auto store = [&](int from, int count) {
    storage->Run([&](server::StorageTx& tx) {
      for (int i = from; i < from + count; ++i)
        tx.StoreReply(Digest("k" + std::to_string(i)).substr(0, 16),
                      {Digest("f"), std::string(2000, 'r'), 1, server::ReplyFormat::Record});
      return true;
    });
  };
  // Creates the log, whose size sets the limit below, and leaves one committed reply that must
  // survive the failure.
  store(0, 1);
  // No file of this process may grow past a few pages beyond the log's size now: the commit's
  // log write fails as it does on a full disk.
  rlimit old{};
  ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &old), 0);
  // A write past the limit raises SIGXFSZ, which ends the process by default. With the signal
  // ignored the write returns an error that SQLite can report.
  auto old_signal = std::signal(SIGXFSZ, SIG_IGN);
  rlimit tight = old;
  // Leaves 8192 bytes of room, while the next batch brings 200 bodies of 2000 bytes, about 400000.
  // Only the soft limit is lowered, so the old value can be put back.
  tight.rlim_cur = std::filesystem::file_size(dir_.path() / "s.db-wal") + 8192;
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &tight), 0);
  std::string what;
  try {
    // If this does not throw, what stays empty and the search for the I/O error below fails the
    // test.
    store(1, 200);
  } catch (const server::StorageError& e) {
    what = e.what();
  }
  // The limit covers every file of the process, so it is lifted before the checks and before the
  // storage writes again.
  setrlimit(RLIMIT_FSIZE, &old);
  std::signal(SIGXFSZ, old_signal);
  EXPECT_NE(what.find("disk I/O error"), std::string::npos) << what;
  // SQLite may roll back by itself after an I/O error, and a second ROLLBACK then fails with this
  // text. That follow-up error must not replace the first one.
  EXPECT_EQ(what.find("no transaction is active"), std::string::npos) << what;
  // Nothing of the failed batch was kept, and the storage goes on once there is room.
  storage->Read([&](server::StorageReader& r) {
    EXPECT_TRUE(r.FindReply(Digest("k0").substr(0, 16)));
    EXPECT_FALSE(r.FindReply(Digest("k1").substr(0, 16)));
  });
  // Starts at k1 again, a key of the failed batch, so it also shows that the key can still be
  // stored.
  store(1, 2);
  storage->Read([&](server::StorageReader& r) { EXPECT_TRUE(r.FindReply(Digest("k2").substr(0, 16))); });
}

}  // namespace
}  // namespace servertest
