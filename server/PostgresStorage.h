#pragma once
// The storage for deployments that outgrow one machine: a PostgreSQL database (libpq) that
// several server instances share. Each Run is one REPEATABLE READ transaction on a connection of
// a small pool; the first time it touches a player it claims that player's row (an update), so
// two requests for one player - on this instance or another - never both commit from the same
// starting point: the later one meets a serialization failure and its work runs again from the
// start, a bounded number of times. Requests for different players never wait for each other.
// Read runs on a read-only snapshot and never waits for writers.
//
// Every statement is prepared once per connection and run with its values as parameters. A
// connection the server dropped is replaced; a request fails cleanly when it cannot be. A
// password in the connection URL never appears in a message; libpq also reads it from
// PGPASSWORD or a password file, so it need not be in the URL at all.
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "server/Storage.h"

namespace server {

class PostgresStorage : public Storage {
 public:
  struct Options {
    std::string conninfo;        // libpq connection URI ("postgresql://...") or "key=value" string
    size_t max_connections = 16;  // connections open at most; more concurrent requests wait for one
    int max_attempts = 12;        // runs of one request's work when it keeps meeting conflicts
    std::chrono::milliseconds connection_wait{30000};  // longest wait for a free connection
    int connect_timeout_seconds = 10;  // unless the URL sets connect_timeout
  };

  /// Connects, creates the tables when missing and checks the schema version; throws
  /// StorageError (without the password) when it cannot, or when the database was written by a
  /// newer server.
  explicit PostgresStorage(Options options);
  ~PostgresStorage() override;
  PostgresStorage(const PostgresStorage&) = delete;
  PostgresStorage& operator=(const PostgresStorage&) = delete;

  void Run(const std::function<bool(StorageTx&)>& work) override;
  void Read(const std::function<void(StorageReader&)>& work) override;
  StorageStats stats() const override;

  /// The schema version this server writes.
  static int schema_version();

  class Connection;  // one libpq connection and its prepared statements
  class Tx;
  class Reader;

 private:
  std::unique_ptr<Connection> Take();
  void Return(std::unique_ptr<Connection> c);
  void DropIdle();
  std::unique_ptr<Connection> Connect();
  void SetUpSchema(Connection& c);
  [[noreturn]] void Fail(const std::string& what) const;

  Options options_;
  std::string shown_;  // the URL as messages show it (password masked)

  std::mutex mutex_;
  std::condition_variable free_;
  std::vector<std::unique_ptr<Connection>> idle_;
  size_t open_ = 0;

  std::atomic<uint64_t> commits_{0}, requests_{0}, retries_{0};
  std::atomic<uint64_t> statement_ns_{0}, commit_ns_{0};
};

}  // namespace server
