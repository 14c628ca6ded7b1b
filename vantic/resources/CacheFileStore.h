#pragma once
// Puts one downloaded file into the cache folder without ever leaving a file there that a check
// would pass wrongly: the bytes are checked first (size and MD5 against the list), then written
// under a temporary name, flushed, and only then renamed to their own name (see
// engine::AtomicFile). A process killed on the way leaves at most a temporary file, which no
// list names (ClearUnusedCache removes it). The work runs on a thread of its own so that the
// hashing and the flush to disk never hold up a frame; await it like any async operation.
#include <atomic>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace Vantic {

class CacheFileStore {
 public:
  /// Starts checking and storing `bytes` as `target`. `expectedHash` is the MD5 the list gives
  /// (32 upper-case hex digits, compared exactly); `expectedSize` the size it gives (0: any).
  static std::shared_ptr<CacheFileStore> Start(std::vector<uint8_t> bytes, std::string expectedHash,
                                               int64_t expectedSize, std::filesystem::path target);

  /// True once the file is stored or refused.
  bool isDone() const { return done_.load(std::memory_order_acquire); }
  /// True once stored.
  bool succeeded() const { return isDone() && error_.empty(); }
  /// Why it was refused (valid once done); empty on success.
  const std::string& error() const { return error_; }

 private:
  void Run(std::vector<uint8_t> bytes, const std::string& expectedHash, int64_t expectedSize,
           const std::filesystem::path& target);

  std::string error_;
  std::atomic<bool> done_{false};
};

}  // namespace Vantic
