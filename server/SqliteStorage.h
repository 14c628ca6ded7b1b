#pragma once
// The embedded storage: one SQLite file in WAL mode with synchronous FULL, so a change that was
// answered survives a crash or a power cut. SQLite allows one writer at a time, so one writer
// thread runs every transaction; requests that arrive together are committed together (group
// commit: each request still is its own atomic unit, a savepoint inside the shared transaction,
// and no request is answered before the commit that holds it is on disk). That keeps one fsync
// from costing every request its own.
//
// The writer thread runs statements and commits, nothing else: the callers do their own parsing,
// hashing, sealing and reply building. Lookups that need no write lock (Read) run on the calling
// thread over a pool of read connections, which WAL lets read while the writer writes. The log
// is copied back into the database file (checkpointed) by a thread of its own, so the writer
// does not stop for it.
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <exception>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "server/Storage.h"

struct sqlite3;

namespace server {

class SqliteStorage : public Storage {
 public:
  struct Options {
    std::string path;            // database file (created when missing)
    int busy_timeout_ms = 5000;  // how long to wait for another process holding the file
    size_t max_batch = 1024;     // most requests committed together
    size_t max_readers = 64;     // read connections open at most; more readers wait for one
    // The checkpoint thread copies the log back in steps of a quarter of this many pages; at
    // this many the writer finishes the copy itself, so the log starts over and stays bounded.
    int checkpoint_pages = 1000;
  };

  /// Opens (and if needed creates) the database; throws StorageError when it cannot.
  explicit SqliteStorage(Options options);
  ~SqliteStorage() override;
  SqliteStorage(const SqliteStorage&) = delete;
  SqliteStorage& operator=(const SqliteStorage&) = delete;

  void Run(const std::function<bool(StorageTx&)>& work) override;
  void Read(const std::function<void(StorageReader&)>& work) override;

  StorageStats stats() const override;
  /// Pages in the log after the last commit.
  int log_pages() const { return log_pages_; }

  class Connection;  // one SQLite connection and its prepared statements
  class Tx;          // the writer's operations
  class Reader;      // a read connection's operations

 private:
  struct Job;
  void WriterLoop();
  void RunBatch(std::deque<Job*>& batch);
  void AfterCommit(int log_pages);
  void CheckpointLoop();
  std::unique_ptr<Connection> TakeReader();
  void ReturnReader(std::unique_ptr<Connection> reader);

  Options options_;
  std::unique_ptr<Connection> writer_db_;
  std::unique_ptr<Tx> tx_;

  std::mutex mutex_;
  std::condition_variable wake_;
  std::deque<Job*> queue_;
  bool stopping_ = false;
  std::thread writer_;
  int hook_log_pages_ = -1;  // set by SQLite on the writer thread when a commit lands
  int bg_checkpoint_at_ = 0;  // log size when the checkpoint thread was last woken

  std::mutex readers_mutex_;
  std::condition_variable reader_free_;
  std::vector<std::unique_ptr<Connection>> idle_readers_;
  size_t open_readers_ = 0;

  std::unique_ptr<Connection> checkpoint_db_;
  std::mutex checkpoint_run_mutex_;  // held while a checkpoint runs, by either thread
  std::mutex checkpoint_mutex_;
  std::condition_variable checkpoint_wake_;
  bool checkpoint_wanted_ = false;
  bool checkpoint_stop_ = false;
  std::thread checkpointer_;

  std::atomic<uint64_t> commits_{0}, committed_requests_{0}, checkpoints_{0}, log_pages_written_{0};
  std::atomic<uint64_t> statement_ns_{0}, commit_ns_{0}, upkeep_ns_{0};
  std::atomic<int> log_pages_{0};
};

}  // namespace server
