// The SQLite storage on its own: group commit keeps each request atomic, readers work beside the
// writer on committed data only, the log stays bounded, and old replies are pruned in order.
#include <gtest/gtest.h>

#include <sqlite3.h>

#include <atomic>
#include <future>
#include <thread>

#include "ServerFixture.h"
#include "server/Crypto.h"
#include "server/SqliteStorage.h"

namespace servertest {
namespace {

class StorageTest : public ::testing::Test {
 protected:
  std::unique_ptr<server::SqliteStorage> Open(int checkpoint_pages = 1000) {
    server::SqliteStorage::Options o;
    o.path = (dir_.path() / "s.db").string();
    o.checkpoint_pages = checkpoint_pages;
    return std::make_unique<server::SqliteStorage>(o);
  }
  static std::string Digest(const std::string& s) { return server::Sha256(s); }
  TempDir dir_;
};

TEST_F(StorageTest, EachRequestOfABatchKeepsOrDropsItsOwnChanges) {
  auto storage = Open();
  constexpr int kRequests = 64;
  std::vector<std::thread> threads;
  std::atomic<int> failures{0};
  for (int i = 0; i < kRequests; ++i)
    threads.emplace_back([&, i] {
      try {
        storage->Run([&](server::StorageTx& tx) {
          tx.CreatePlayer(Digest("p" + std::to_string(i)), 1);
          if (i % 3 == 1) return false;  // refused: its player must not appear
          if (i % 3 == 2) throw std::runtime_error("failed midway");
          return true;
        });
      } catch (const std::runtime_error&) {
        ++failures;
      }
    });
  for (auto& t : threads) t.join();
  EXPECT_EQ(failures.load(), kRequests / 3);
  storage->Run([&](server::StorageTx& tx) {
    for (int i = 0; i < kRequests; ++i)
      EXPECT_EQ(tx.FindPlayer(Digest("p" + std::to_string(i))).has_value(), i % 3 == 0) << i;
    return false;
  });
  auto stats = storage->stats();
  EXPECT_EQ(stats.requests, static_cast<uint64_t>(kRequests + 1));
  EXPECT_LE(stats.commits, stats.requests);
}

TEST_F(StorageTest, ReadersSeeOnlyCommittedChangesAndNeverWaitForTheWriter) {
  auto storage = Open();
  const std::string token = Digest("token");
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
  bool seen = true;
  storage->Read([&](server::StorageReader& r) { seen = r.FindSession(token).has_value(); });
  EXPECT_FALSE(seen);  // and it returned while the writer still held its transaction
  release.set_value();
  writer.get();
  storage->Read([&](server::StorageReader& r) { seen = r.FindSession(token).has_value(); });
  EXPECT_TRUE(seen);
  // A failure inside a read is passed on and the pool keeps working.
  EXPECT_THROW(storage->Read([](server::StorageReader&) { throw server::StorageError("x"); }), server::StorageError);
  storage->Read([&](server::StorageReader& r) { seen = r.FindSession(token).has_value(); });
  EXPECT_TRUE(seen);
}

TEST_F(StorageTest, TheLogIsCopiedBackAndStartsOverUnderSteadyWrites) {
  constexpr int kCheckpointPages = 40;
  auto storage = Open(kCheckpointPages);
  auto wal = dir_.path() / "s.db-wal";
  uintmax_t largest = 0;
  for (int i = 0; i < 600; ++i) {
    storage->Run([&](server::StorageTx& tx) {
      std::string key = Digest("k" + std::to_string(i)).substr(0, 16);
      tx.StoreReply(key, {Digest("f"), std::string(2000, 'r'), i, server::ReplyFormat::Record});
      return true;
    });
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

TEST_F(StorageTest, PruningTakesTheOldestRepliesInSlices) {
  auto storage = Open();
  auto key = [](int i) { return Digest("k" + std::to_string(i)).substr(0, 16); };
  storage->Run([&](server::StorageTx& tx) {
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
    removed[2] = tx.PruneReplies(105, 10);  // nothing leads that is expired
    return true;
  });
  EXPECT_EQ(removed[0], 3);
  EXPECT_EQ(removed[1], 2);
  EXPECT_EQ(removed[2], 0);
  storage->Run([&](server::StorageTx& tx) {
    for (int i = 0; i < 12; ++i) EXPECT_EQ(tx.FindReply(key(i)).has_value(), i >= 5) << i;
    EXPECT_EQ(tx.PruneReplies(1000, 100), 7);
    return true;
  });
}

TEST_F(StorageTest, ANewerSchemaIsRefused) {
  Open().reset();
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open((dir_.path() / "s.db").c_str(), &db), SQLITE_OK);
  sqlite3_exec(db, "PRAGMA user_version=99", nullptr, nullptr, nullptr);
  sqlite3_close(db);
  try {
    Open();
    ADD_FAILURE() << "opened a database of a newer server";
  } catch (const server::StorageError& e) {
    EXPECT_NE(std::string(e.what()).find("newer server"), std::string::npos) << e.what();
  }
}

}  // namespace
}  // namespace servertest
