#pragma once
// Durable whole-file writes. A save either leaves the old file or the complete new one on disk,
// never a mix, even when the process is killed or the device loses power halfway:
//   write a temporary file in the same folder → fsync it → rename it over the target →
//   fsync the folder (so the rename itself survives a power cut).
// The temporary name carries the writer's process id; leftovers of a killed writer are removed
// by the next writer of the same file.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include <sys/types.h>

namespace engine {

class AtomicFile {
 public:
  enum class CreateResult { Created, AlreadyExists, Failed };

  /// Replaces `path` with `data` atomically (folders created as needed, file mode `mode`).
  /// Returns false with a logged reason; the previous file is then untouched.
  static bool Write(const std::filesystem::path& path, std::span<const uint8_t> data, mode_t mode = 0600);
  static bool Write(const std::filesystem::path& path, std::string_view data, mode_t mode = 0600);

  /// Creates `path` holding `data` only when no such file exists; the file appears complete or
  /// not at all, and an existing file is never overwritten (two racing creators: one wins).
  static CreateResult CreateExclusive(const std::filesystem::path& path, std::span<const uint8_t> data,
                                      mode_t mode = 0600);

  /// The whole content of a regular file, or nullopt when it is missing, unreadable or larger
  /// than `maxBytes` (the last two are logged).
  static std::optional<std::vector<uint8_t>> Read(const std::filesystem::path& path, size_t maxBytes);

  /// Moves a file that could not be read aside as "<name>.corrupt" (or ".corrupt.N" when that is
  /// taken) so it can be inspected; returns the new path, or an empty path when the move failed.
  static std::filesystem::path KeepAside(const std::filesystem::path& path);

  /// Removes temporary files of `path` left by writers that no longer run.
  static void RemoveStaleTemporaries(const std::filesystem::path& path);

  /// Flushes a folder's entries (renames, creations) to the device.
  static bool SyncFolder(const std::filesystem::path& folder);
};

}  // namespace engine
