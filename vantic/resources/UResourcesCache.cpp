// UResources: checking the cache folder against a list, and cleaning it.
#include <algorithm>
#include <atomic>
#include <chrono>
#include <filesystem>
#include <limits>
#include <memory>
#include <set>
#include <system_error>
#include <thread>

#include "engine/core/Debug.h"
#include "engine/core/FramePacing.h"
#include "engine/resources/BundleCache.h"
#include "engine/resources/SafePath.h"
#include "vantic/core/SystemUtility.h"
#include "vantic/resources/ProgressReporter.h"
#include "vantic/resources/UResources.h"

namespace Vantic {

namespace fs = std::filesystem;

namespace {

// Entries of a full check, hashed on threads of their own (a hash of a large cache takes far
// longer than a frame); several files are hashed at once, since one core hashes slower than
// the storage reads.
struct FullCheck {
  struct Entry {
    std::string path;  // empty: the name was refused, so the entry fails
    std::string hash;
  };
  std::vector<Entry> entries;
  std::unique_ptr<std::atomic<int>[]> state;  // per entry: 0 pending, 1 passed, 2 failed
  std::atomic<size_t> next{0};
  std::atomic<bool> cancel{false};  // the waiting routine ended: stop hashing

  void Run() {
    for (size_t i; (i = next.fetch_add(1)) < entries.size();) {
      if (cancel.load(std::memory_order_relaxed)) return;
      const Entry& e = entries[i];
      bool ok = false;
      if (!e.path.empty())
        if (auto md5 = SystemUtility::ComputeFileHashMD5(e.path, &cancel)) ok = *md5 == e.hash;
      state[i].store(ok ? 1 : 2, std::memory_order_release);
    }
  }
  static unsigned Workers(size_t entries) {
    unsigned cores = std::max(1u, std::thread::hardware_concurrency());
    return static_cast<unsigned>(std::min<size_t>({entries, 4, cores}));
  }
};

// Stops the hashing thread when the routine that waits for it goes away.
struct CancelOnExit {
  std::shared_ptr<FullCheck> check;
  ~CancelOnExit() {
    if (check) check->cancel.store(true);
  }
};

// The cached file of a listed entry, or nullopt (warned) when its name could leave the folder.
std::optional<fs::path> CachedFile(const AssetData& asset) {
  return engine::SafePath::Confine(UResources::AssetCacheDirectory(), asset.FileName, "cached asset file");
}

bool IsVersionCachedBundle(const AssetData& asset) {
  return engine::BundleCache::Shared().IsVersionCached(asset.BundleName,
                                                       UResources::GetAssetBundleHash(asset.BundleName));
}

}  // namespace

bool UResources::CheckCachedAsset(const AssetData* asset, bool simpleCheck) {
  if (!asset) return false;
  if (asset->AssetType == AssetData::Type::DefaultAssetBundle) return IsVersionCachedBundle(*asset);
  auto file = CachedFile(*asset);
  if (!file) return false;
  std::error_code ec;
  if (simpleCheck) {
    if (!fs::is_regular_file(*file, ec)) return false;
    auto size = fs::file_size(*file, ec);
    return !ec && asset->Size >= 0 && size == static_cast<uintmax_t>(asset->Size);
  }
  auto md5 = SystemUtility::ComputeFileHashMD5(file->string());
  return md5 && *md5 == asset->Hash;
}

engine::RoutineHandle UResources::CheckCachedAssetList(std::vector<AssetData> assetList, ProgressDelegate progress,
                                                       CheckFinishDelegate finishCallback, bool simpleCheck,
                                                       bool /*enableNotifyAsync*/, float progressStep) {
  AssetCacheDirectory();
  return StartRoutine(
      CheckListRoutine(std::move(assetList), std::move(progress), std::move(finishCallback), simpleCheck, progressStep));
}

engine::Routine UResources::CheckListRoutine(std::vector<AssetData> assetList, ProgressDelegate progress,
                                             CheckFinishDelegate finishCallback, bool simpleCheck,
                                             float progressStep) {
  ProgressReporter reporter(std::move(progress), assetList.size(), progressStep);
  size_t checked = 0;
  std::vector<AssetData> result;
  std::vector<const AssetData*> files;
  std::vector<const AssetData*> bundles;  // set aside: checked against the versioned cache last
  for (const AssetData& a : assetList)
    (a.AssetType == AssetData::Type::DefaultAssetBundle ? bundles : files).push_back(&a);

  if (simpleCheck) {
    // A look at each file's size: quick enough for one step even for a long list.
    for (const AssetData* a : files) {
      if (!CheckCachedAsset(a, true)) result.push_back(*a);
      reporter.Report(++checked);
    }
  } else if (!files.empty()) {
    auto check = std::make_shared<FullCheck>();
    for (const AssetData* a : files) {
      auto file = CachedFile(*a);
      check->entries.push_back({file ? file->string() : std::string(), a->Hash});
    }
    check->state.reset(new std::atomic<int>[files.size()]);
    for (size_t i = 0; i < files.size(); ++i) check->state[i].store(0);
    CancelOnExit guard{check};
    for (unsigned w = FullCheck::Workers(files.size()); w > 0; --w) std::thread([check] { check->Run(); }).detach();
    // Progress is reported per entry, in list order, as the hashes come in.
    while (checked < files.size()) {
      for (int s; checked < files.size() && (s = check->state[checked].load(std::memory_order_acquire)) != 0; ++checked) {
        if (s == 2) result.push_back(*files[checked]);
        reporter.Report(checked + 1);
      }
      if (checked < files.size()) co_await engine::NextFrame();
    }
  }

  if (!bundles.empty()) {
    using clock = std::chrono::steady_clock;
    const auto budget = std::chrono::duration<double>(GetAvoidSlowdownIntervalTime());
    auto started = clock::now();
    for (const AssetData* a : bundles) {
      if (!IsVersionCachedBundle(*a)) result.push_back(*a);
      reporter.Report(++checked);
      if (clock::now() - started > budget) {
        co_await engine::NextFrame();
        started = clock::now();
      }
    }
  }
  if (finishCallback) finishCallback(std::move(result));
}

engine::RoutineHandle UResources::ClearUnusedCache(const std::vector<AssetData>* useAssetList, ProgressDelegate progress,
                                                   bool enableNotifyAsync, float progressStep) {
  std::vector<std::string> keep;
  if (useAssetList)
    for (const AssetData& a : *useAssetList) keep.push_back(a.FileName);
  AssetCacheDirectory();
  return StartRoutine(ClearUnusedRoutine(std::move(keep), std::move(progress), enableNotifyAsync, progressStep));
}

engine::Routine UResources::ClearUnusedRoutine(std::vector<std::string> keep, ProgressDelegate progress,
                                               bool enableNotifyAsync, float progressStep) {
  const fs::path folder = AssetCacheDirectory();
  std::error_code ec;
  if (!fs::is_directory(folder, ec)) {
    if (progress) progress(1.0f);
    co_return;
  }
  const std::set<std::string> keepSet(keep.begin(), keep.end());
  // Listed first: deleting while iterating a folder is not portable.
  std::vector<fs::path> entries;
  for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec))
    if (!it->is_directory(ec)) entries.push_back(it->path());
  ProgressReporter reporter(std::move(progress), entries.size(), progressStep);
  size_t counted = 0;
  for (const fs::path& entry : entries) {
    if (!keepSet.count(entry.filename().string())) {
      std::error_code rmError;
      if (!fs::remove(entry, rmError) && rmError)
        engine::Debug::LogWarningFormat("could not delete the unused cache file {}: {}", entry.string(),
                                        rmError.message());
    }
    ++counted;
    if (reporter.Report(counted) && !enableNotifyAsync) co_await engine::NextFrame();
  }
}

float UResources::GetAvoidSlowdownIntervalTime() {
  int vSync = engine::FramePacing::vSyncCount();
  int fps = vSync > 0 ? 60 / vSync : engine::FramePacing::targetFrameRate();
  if (fps > 0) return 1.0f / static_cast<float>(fps) - 0.001f;
  return 0.015666667f;
}

int64_t UResources::CacheFreeBytes() {
  // The cache folder may not exist yet: measure the nearest folder that does.
  fs::path probe = fs::path(AssetCacheDirectory());
  std::error_code ec;
  while (!probe.empty() && !fs::is_directory(probe, ec)) {
    fs::path parent = probe.parent_path();
    if (parent == probe) break;
    probe = parent;
  }
  auto info = fs::space(probe.empty() ? fs::path(".") : probe, ec);
  if (ec) {
    // Unknown is not "full": the writes themselves will say so if the disk is.
    engine::Debug::LogWarningFormat("the free space of {} could not be measured ({}); downloading without a check",
                                    probe.string(), ec.message());
    return std::numeric_limits<int64_t>::max();
  }
  return static_cast<int64_t>(info.available);
}

}  // namespace Vantic
