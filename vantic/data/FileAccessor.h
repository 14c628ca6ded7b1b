#pragma once
// The library's file helper: the app's folders, whole-file saves and loads, and clean-ups.
//
// Paths given to it are full paths (MasterDataManager::GetPath makes them for master tables).
// Saves replace a file atomically (temporary file, fsync, rename, fsync of the folder), so a
// crash halfway leaves the old file or the new one, never a torn mix. Strings are stored as
// UTF-16 little-endian with a byte-order mark. The delete-all operations go on past an entry
// they cannot delete (logged) rather than stopping there.
#include <cstdint>
#include <filesystem>
#include <istream>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace Vantic {

class FileAccessor {
 public:
  /// Largest file LoadBytes and LoadString read.
  static constexpr size_t kMaxFileBytes = 512u << 20;

  /// The app's persistent data folder (the user data folder unless SetStoragePath chose one);
  /// no trailing separator. Computed on first use and kept.
  static std::string StoragePath();
  /// The app's temporary cache folder (the per-user cache folder unless SetCachePath chose one).
  static std::string CachePath();
  /// The read-only folder of files shipped beside the packaged resources ("StreamingAssets"
  /// next to the resources folder); empty when there is no resources folder.
  static std::string StreamingAssetsPath();
  /// Uses `folder` as the persistent data folder (the command line and tests); empty: default.
  static void SetStoragePath(const std::filesystem::path& folder);
  /// Uses `folder` as the cache folder; empty: default.
  static void SetCachePath(const std::filesystem::path& folder);

  /// Writes `text` as UTF-16 LE with a byte-order mark, replacing the file atomically (parent
  /// folders created). False, logged, when the disk refused; the old file is then untouched.
  static bool SaveString(const std::filesystem::path& filename, std::string_view text);
  /// Writes the bytes, replacing the file atomically (parent folders created).
  static bool SaveBytes(const std::filesystem::path& filename, std::span<const uint8_t> bytes);
  /// Writes the whole content of `stream` (from its start), replacing the file atomically; a
  /// failed read or write leaves no partial file behind.
  static bool SaveMemoryStream(const std::filesystem::path& filename, std::istream& stream);
  /// The file read as UTF-16 text (a byte-order mark may select UTF-8 or big-endian), as UTF-8;
  /// nothing when it does not exist or cannot be read.
  static std::optional<std::string> LoadString(const std::filesystem::path& filename);
  /// The file's bytes; nothing when it does not exist or cannot be read.
  static std::optional<std::vector<uint8_t>> LoadBytes(const std::filesystem::path& filename);
  /// Deletes the file; true when it existed and is gone.
  static bool Delete(const std::filesystem::path& filename);

  /// Clears the engine's downloaded-bundle cache, then deletes everything in CachePath (files
  /// first, then folders); an entry that cannot be deleted is logged and skipped.
  static void DeleteCacheAll();
  /// Erases every key of the engine preference store (saved), then deletes everything in
  /// StoragePath the same way.
  static void DeleteSaveAll();
  /// Creates the folder part of `path` when missing; false (logged) when that failed.
  static bool CreateParentDirectory(const std::filesystem::path& path);
  /// Copies every file under `copySource` to the same relative place under `copyTarget`,
  /// creating folders and overwriting files; files whose relative path contains ".DS_Store" are
  /// skipped. False when the source is not a folder or a file could not be copied (logged; the
  /// other files are still copied).
  static bool CopyDirectory(const std::filesystem::path& copySource, const std::filesystem::path& copyTarget);

 private:
  /// Deletes the files directly in `folder`, then its sub-folders with their content.
  static void DeleteContent(const std::filesystem::path& folder);
};

}  // namespace Vantic
