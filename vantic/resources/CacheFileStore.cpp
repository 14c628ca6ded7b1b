/*
 * Checks a download against its list entry and writes it to disk on a detached thread, which
 * reports back through error_ and then done_.
 */
#include "vantic/resources/CacheFileStore.h"

#include <thread>

#include "engine/prefs/AtomicFile.h"
#include "vantic/core/SystemUtility.h"

namespace Vantic {

std::shared_ptr<CacheFileStore> CacheFileStore::Start(std::vector<uint8_t> bytes, std::string expectedHash,
                                                      int64_t expectedSize, std::filesystem::path target) {
  auto store = std::make_shared<CacheFileStore>();
  // The thread holds the store, so it may outlive the routine that waits for it.
  std::thread([store, bytes = std::move(bytes), hash = std::move(expectedHash), expectedSize,
               target = std::move(target)]() mutable { store->Run(std::move(bytes), hash, expectedSize, target); })
      .detach();
  return store;
}

void CacheFileStore::Run(std::vector<uint8_t> bytes, const std::string& expectedHash, int64_t expectedSize,
                         const std::filesystem::path& target) {
  // The cheap size test comes first: with 100 expected and 98 received, the MD5 is not computed. A
  // size of 0 or less skips this test.
  if (expectedSize > 0 && static_cast<int64_t>(bytes.size()) != expectedSize) {
    error_ = "received " + std::to_string(bytes.size()) + " bytes, the list says " + std::to_string(expectedSize);
  } else if (std::string md5 = SystemUtility::ComputeHashMD5(&bytes); md5 != expectedHash) {
    error_ = "the MD5 of the received bytes is " + md5 + ", the list says " + expectedHash;
  } else if (!engine::AtomicFile::Write(target, std::span<const uint8_t>(bytes), 0644)) {
    error_ = "the file could not be written to " + target.string();
  }
  // Must stay the last step. The release store pairs with the acquire load in isDone, so a caller
  // that sees true also sees the final error_.
  done_.store(true, std::memory_order_release);
}

}  // namespace Vantic
