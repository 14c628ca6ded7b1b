/*
 * Keeps downloaded bundles as files whose own headers tell their version, so there is no separate
 * index to keep in step. A bundle name becomes a path only through PathFor, which confines it to
 * the folder. Lookups compare the header's hash first and read the whole file only on a match.
 * LoadFromCacheOrDownload queues a job that tries the cache, then downloads, checks, stores and
 * loads over later steps.
 */
#include "engine/resources/BundleCache.h"

#include "engine/core/AppIdentity.h"

#include <cstdlib>

#include "engine/core/Debug.h"
#include "engine/platform/Platform.h"
#include "engine/prefs/AtomicFile.h"
#include "engine/resources/AssetLoadSystem.h"
#include "engine/resources/Download.h"
#include "engine/resources/SafePath.h"

namespace engine {

namespace fs = std::filesystem;

namespace {
constexpr const char* kExtension = ".bundle";

std::unique_ptr<BundleCache>& SharedCache() {
  static std::unique_ptr<BundleCache> cache;
  return cache;
}
}  // namespace

BundleCache::BundleCache(fs::path folder) : folder_(std::move(folder)) {}

// Unset, empty and relative variables are passed over, since a relative path would make the cache
// depend on the working directory. Android goes straight to the user data folder.
fs::path BundleCache::DefaultFolder() {
#ifndef __ANDROID__
  if (const char* xdg = std::getenv("XDG_CACHE_HOME"); xdg && *xdg && fs::path(xdg).is_absolute())
    return fs::path(xdg) / AppIdentity::Current().dataFolderName / "bundles";
  if (const char* home = std::getenv("HOME"); home && *home && fs::path(home).is_absolute())
    return fs::path(home) / ".cache" / AppIdentity::Current().dataFolderName / "bundles";
#endif
  return fs::path(Platform::UserDataPath()) / "cache" / "bundles";
}

BundleCache& BundleCache::Shared() {
  auto& c = SharedCache();
  if (!c) c = std::make_unique<BundleCache>(DefaultFolder());
  return *c;
}

void BundleCache::SetSharedFolder(const fs::path& folder) {
  // This destroys the previous cache object, so a reference kept from an earlier Shared() call
  // must not be used afterwards. Files in the old folder stay there.
  SharedCache() = std::make_unique<BundleCache>(folder.empty() ? DefaultFolder() : folder);
}

bool BundleCache::ready() const {
  std::error_code ec;
  // The error is ignored here because the check below decides: a folder that already exists counts
  // as ready.
  fs::create_directories(folder_, ec);
  return fs::is_directory(folder_, ec);
}

std::optional<uint64_t> BundleCache::availableBytes() const {
  if (!ready()) return std::nullopt;
  std::error_code ec;
  fs::space_info info = fs::space(folder_, ec);
  // The standard library reports a value it cannot determine as -1 converted to uintmax_t, which
  // would otherwise read as enormous free space.
  if (ec || info.available == static_cast<std::uintmax_t>(-1)) return std::nullopt;
  return static_cast<uint64_t>(info.available);
}

std::optional<fs::path> BundleCache::PathFor(std::string_view bundleName) const {
  auto p = SafePath::Confine(folder_, bundleName, "cached bundle");
  // Appends instead of replacing an extension, so "ui.v2" becomes "ui.v2.bundle" and does not
  // collide with "ui.v3".
  if (p) *p += kExtension;
  return p;
}

std::optional<Hash128> BundleCache::CachedVersion(std::string_view bundleName) const {
  auto p = PathFor(bundleName);
  if (!p) return std::nullopt;
  return AssetBundle::PeekContentHash(*p);
}

bool BundleCache::IsVersionCached(std::string_view bundleName, const Hash128& version) const {
  auto v = CachedVersion(bundleName);
  return v && version.isValid() && *v == version;
}

bool BundleCache::Store(std::string_view bundleName, std::span<const uint8_t> bytes, const Hash128& version) {
  auto p = PathFor(bundleName);
  if (!p) return false;
  if (std::string why = AssetBundle::Validate(bytes); !why.empty()) {
    Debug::LogWarningFormat("bundle '{}' not cached: {}", bundleName, why);
    return false;
  }
  Hash128 actual;
  // The header's SHA-256 starts at 8 + 4 + 4 + 8 + 8 = 32, and its first 16 bytes are the content
  // hash. Validate must run first: it ensures that the header is there to read.
  std::copy(bytes.begin() + 32, bytes.begin() + 48, actual.bytes.begin());
  if (!version.isValid() || actual != version) {
    Debug::LogWarningFormat("bundle '{}' not cached: it is version {}, not {}", bundleName, actual.ToString(),
                            version.ToString());
    return false;
  }
  return AtomicFile::Write(*p, bytes, 0600);
}

std::shared_ptr<AssetBundle> BundleCache::LoadCached(std::string_view bundleName, const Hash128& version) {
  if (!IsVersionCached(bundleName, version)) return nullptr;
  // PathFor cannot be empty here, as IsVersionCached has just succeeded with the same name.
  fs::path p = *PathFor(bundleName);
  auto bundle = AssetBundle::LoadFromFile(p, std::string(bundleName));
  // The header alone can match while the rest of the file is damaged, so the full load is what
  // proves the copy intact.
  if (!bundle || bundle->contentHash() != version) {
    Debug::LogWarningFormat("the cached copy of bundle '{}' is damaged; it is removed", bundleName);
    std::error_code ec;
    fs::remove(p, ec);
    return nullptr;
  }
  return bundle;
}

std::shared_ptr<AssetBundleRequest> BundleCache::LoadFromCacheOrDownload(std::string url, std::string bundleName,
                                                                         Hash128 version, uint64_t expectedSize) {
  auto request = std::make_shared<AssetBundleRequest>();
  struct Work {
    std::string url, name;
    Hash128 version;
    uint64_t size;
    std::shared_ptr<Download> download;
  };
  // State lives behind a shared pointer because it must last from step to step, and std::function
  // needs a copyable callable.
  auto work = std::make_shared<Work>(Work{std::move(url), std::move(bundleName), version, expectedSize, nullptr});
  AssetLoadSystem::Job job;
  job.abandon = [request] { request->Finish(nullptr, "the app shut down"); };
  // The job keeps its own copy of the cache (just the folder): it may outlive this object.
  job.step = [cache = *this, request, work]() mutable {
    auto fail = [&](std::string why) {
      Debug::LogWarningFormat("bundle '{}' could not be loaded: {}", work->name, why);
      request->Finish(nullptr, std::move(why));
      return true;
    };
    // No download yet means this is the first step. It ends in a cache hit, a failure or a started
    // download, which later steps poll.
    if (!work->download) {
      if (!cache.PathFor(work->name)) return fail("its name is not a safe file name");
      if (work->version.isValid()) {
        if (auto cached = cache.LoadCached(work->name, work->version)) {
          request->Finish(std::move(cached));
          return true;
        }
      }
      work->download = Download::Start(work->url);
      return false;
    }
    if (!work->download->isDone()) {
      request->SetProgress(work->download->progress());
      return false;
    }
    if (!work->download->succeeded()) return fail(work->download->error());
    std::vector<uint8_t> bytes = work->download->TakeBytes();
    if (work->size != 0 && bytes.size() != work->size)
      return fail("the download is " + std::to_string(bytes.size()) + " bytes, not " + std::to_string(work->size));
    // Checked here as well as in Store, because an unversioned bundle never reaches Store.
    if (std::string why = AssetBundle::Validate(bytes); !why.empty()) return fail("the download is damaged: " + why);
    if (work->version.isValid()) {
      // Storing comes before LoadFromMemory, which takes the bytes away by move.
      if (!cache.Store(work->name, bytes, work->version))
        return fail("the download is not version " + work->version.ToString());
    }
    auto bundle = AssetBundle::LoadFromMemory(std::move(bytes), work->name);
    if (!bundle) return fail("the download could not be loaded");
    request->Finish(std::move(bundle));
    return true;
  };
  AssetLoadSystem::Queue(std::move(job));
  return request;
}

bool BundleCache::Remove(std::string_view bundleName) {
  auto p = PathFor(bundleName);
  std::error_code ec;
  // A refused name gives false before anything is touched, and a failed removal also gives false
  // instead of throwing.
  return p && fs::remove(*p, ec);
}

void BundleCache::Clear() {
  std::error_code ec;
  if (!fs::is_directory(folder_, ec)) return;
  // Paths are gathered before deletion so that the folder tree does not change under the iterator.
  // Subfolders and files with other extensions are left in place.
  std::vector<fs::path> doomed;
  for (fs::recursive_directory_iterator it(folder_, ec), end; !ec && it != end; it.increment(ec))
    if (it->is_regular_file(ec) && it->path().extension() == kExtension) doomed.push_back(it->path());
  for (auto& p : doomed) fs::remove(p, ec);
}

}  // namespace engine
