#pragma once
// The versioned cache of downloaded asset bundles, in the per-user cache folder. A bundle is
// kept as "<folder>/<name>.bundle"; its version is its content hash (written in the file's
// header, see AssetBundle.h), so a cached copy is reused exactly when it is the version asked
// for, and replaced (atomically) when another version is stored. Names come from a downloaded
// manifest and are confined to the folder (see SafePath).
//
//   auto op = BundleCache::Shared().LoadFromCacheOrDownload(baseUrl + "chara.bundle", "chara",
//                                                           manifest.GetAssetBundleHash("chara"));
//   co_await op;  if (op->bundle()) use(op->bundle());
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "engine/resources/AssetBundle.h"
#include "engine/resources/Hash128.h"

namespace engine {

class BundleCache {
 public:
  /// A cache kept in `folder` (created when first needed).
  explicit BundleCache(std::filesystem::path folder);

  /// The process-wide cache (in DefaultFolder() unless SetSharedFolder chose another).
  static BundleCache& Shared();
  /// Moves the process-wide cache to `folder`; an empty path returns to the default.
  static void SetSharedFolder(const std::filesystem::path& folder);
  /// The per-user cache folder: $XDG_CACHE_HOME/<data folder name>/bundles, else ~/.cache/<data folder name>/bundles,
  /// else "cache/bundles" in the user data folder.
  static std::filesystem::path DefaultFolder();

  const std::filesystem::path& folder() const { return folder_; }
  /// True when the cache folder exists or could be made.
  bool ready() const;
  /// Bytes free for the cache on its device, or nullopt when that cannot be measured.
  std::optional<uint64_t> availableBytes() const;
  /// The cached file of a bundle, or nullopt (warned) when the name could leave the folder.
  std::optional<std::filesystem::path> PathFor(std::string_view bundleName) const;
  /// The version of the cached copy of a bundle (from its header), if there is one.
  std::optional<Hash128> CachedVersion(std::string_view bundleName) const;
  /// True when the bundle is cached at exactly `version`.
  bool IsVersionCached(std::string_view bundleName, const Hash128& version) const;
  /// Keeps `bytes` as the cached copy of a bundle, replacing any other version; false (warned)
  /// when the bytes are not an intact bundle of that version or the disk refused.
  bool Store(std::string_view bundleName, std::span<const uint8_t> bytes, const Hash128& version);
  /// The cached bundle when it is intact and of `version`; nullptr otherwise (a damaged copy is
  /// removed with a warning).
  std::shared_ptr<AssetBundle> LoadCached(std::string_view bundleName, const Hash128& version);
  /// The bundle at `version`: the cached copy when it matches, else downloaded from `url`,
  /// checked against the version (and `expectedSize` when not 0), cached and loaded. An invalid
  /// (all-zero) version means "unversioned": downloaded and loaded, never cached. Finishes on a
  /// later frame.
  std::shared_ptr<AssetBundleRequest> LoadFromCacheOrDownload(std::string url, std::string bundleName,
                                                              Hash128 version, uint64_t expectedSize = 0);
  /// Removes the cached copy of a bundle; false when there was none.
  bool Remove(std::string_view bundleName);
  /// Removes every cached bundle.
  void Clear();

 private:
  std::filesystem::path folder_;
};

}  // namespace engine
