#pragma once
// The embedded storage: one SQLite file in WAL mode with synchronous FULL, so a change that was
// answered survives a crash or a power cut. SQLite allows one writer at a time, so one writer
// thread runs every transaction; requests that arrive together are committed together (group
// commit: each request still is its own atomic unit, a savepoint inside the shared transaction,
// and no request is answered before the commit that holds it is on disk). That keeps one fsync
// from costing every request its own.
#include <condition_variable>
#include <deque>
#include <exception>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

#include "server/Storage.h"

struct sqlite3;

namespace server {

class SqliteStorage : public Storage {
 public:
  struct Options {
    std::string path;              // database file (created when missing)
    int busy_timeout_ms = 5000;    // how long to wait for another process holding the file
    size_t max_batch = 256;        // most requests committed together
  };

  /// Opens (and if needed creates) the database; throws StorageError when it cannot.
  explicit SqliteStorage(Options options);
  ~SqliteStorage() override;
  SqliteStorage(const SqliteStorage&) = delete;
  SqliteStorage& operator=(const SqliteStorage&) = delete;

  void Run(const std::function<bool(StorageTx&)>& work) override;

  class Tx;  // the statements of the writer connection

 private:
  struct Job;
  void WriterLoop();
  void RunBatch(std::deque<Job*>& batch);

  Options options_;
  sqlite3* db_ = nullptr;
  std::unique_ptr<Tx> tx_;
  std::mutex mutex_;
  std::condition_variable wake_;
  std::deque<Job*> queue_;
  bool stopping_ = false;
  std::thread writer_;
};

}  // namespace server
