#pragma once
// Helpers for targets whose parser reads a file of our own format: a per-process scratch folder,
// and the SHA-256 those formats seal their body with (computed here so the fuzzer reaches the
// body's parser instead of stopping at the checksum).
#include <unistd.h>

#include <openssl/sha.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace fuzzsupport {

/// A scratch folder of this process, in memory where the system offers it (targets write a file
/// per input); removed by the system's temp cleaning, not here: a crash leaves it for a look.
inline const std::filesystem::path& ScratchDir() {
  static const std::filesystem::path dir = [] {
    std::error_code ec;
    auto base = std::filesystem::is_directory("/dev/shm", ec) ? std::filesystem::path("/dev/shm")
                                                              : std::filesystem::temp_directory_path();
    auto d = base / ("dewlets-fuzz-" + std::to_string(::getpid()));
    std::filesystem::create_directories(d);
    return d;
  }();
  return dir;
}

inline void PutLe(std::vector<uint8_t>& out, uint64_t v, int bytes) {
  for (int i = 0; i < bytes; ++i) out.push_back(static_cast<uint8_t>(v >> (8 * i)));
}

inline void PutSha256(std::vector<uint8_t>& out, const uint8_t* data, size_t size) {
  uint8_t digest[SHA256_DIGEST_LENGTH];
  SHA256(data, size, digest);
  out.insert(out.end(), digest, digest + sizeof digest);
}

}  // namespace fuzzsupport
