#pragma once
// Assets by resource path. A path is served from the packaged resources, or, when it has been
// registered as content of a downloadable asset bundle, from that bundle. Bundles come from the
// cache folder (AssetCacheDirectory) or the engine's versioned bundle cache, are loaded with
// their dependencies (from the bundle manifest) and stay loaded under a reference count.
//
//   UResources::Load<engine::AudioClip>("Sound/se_button", [](const std::string& path, auto clip) { ... });
//
// A path that no bundle serves is loaded from the packaged resources at once and the callback
// runs before Load returns. Bundle loads run as routines on the ResourcesSystem component
// (made on demand), fetched one bundle at a time by a single loader routine.
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <typeindex>
#include <vector>

#include "engine/core/Routine.h"
#include "engine/resources/AssetKinds.h"
#include "engine/resources/BundleManifest.h"
#include "engine/resources/Hash128.h"
#include "vantic/resources/AssetData.h"
#include "vantic/resources/DownloadAssetEvent.h"
#include "vantic/resources/LoadedAssetBundle.h"

namespace Vantic {

class UResources {
 public:
  using LoadedAssetBundle = Vantic::LoadedAssetBundle;
  using BundlePtr = std::shared_ptr<LoadedAssetBundle>;
  /// Receives the path asked for and the asset (nullptr when missing or of another kind).
  template <class T>
  using LoadCompleteDelegate = std::function<void(const std::string& path, std::shared_ptr<T> asset)>;
  using AnyLoadCompleteDelegate = std::function<void(const std::string& path, engine::AnyAsset asset)>;
  /// Receives the loaded bundle, or nullptr when it could not be loaded.
  using OnLoadAssetDelegate = std::function<void(BundlePtr bundle)>;
  /// Decides whether a path is served from a bundle: true with the bundle's data and the asset
  /// name inside it.
  using ResourcePathConverter =
      std::function<bool(const std::string& path, AssetData& assetData, std::string& assetName)>;

  struct ResourceCorrespondData {
    AssetData assetData;
    std::string assetName;
  };

  /// Name of the manifest asset inside the manifest bundle.
  static constexpr const char* MANIFEST_BUNDLENAME = "AssetBundleManifest";

  /// Keeps `url` as the base address of downloads and makes the ResourcesSystem; returns
  /// whether it was made now.
  static bool Initialize(std::string url = "file://");
  static const std::string& baseUrl();

  static const std::string& CacheDirectoryName();
  /// Renames the cache folder (the computed AssetCacheDirectory is forgotten).
  static void SetCacheDirectoryName(std::string name);
  /// Persistent data folder + "/" + CacheDirectoryName, with "/" separators and a trailing "/".
  static const std::string& AssetCacheDirectory();

  static bool IsAssetBundleManifestLoaded();
  /// The manifest of versions and dependencies (nullptr when none is loaded).
  static std::shared_ptr<const engine::BundleManifest> AssetBundleManifest();
  /// Uses `manifest` for bundle versions and dependencies (the manifest loader sets it).
  static void SetAssetBundleManifest(std::shared_ptr<const engine::BundleManifest> manifest);

  /// The converter Load consults (ResourcePathToAssetData unless replaced; empty: never a bundle).
  static const ResourcePathConverter& OnResourcePathConvert();
  static void SetOnResourcePathConvert(ResourcePathConverter converter);

  /// Registers bundles and the paths they serve; the first registration of a path or a bundle
  /// name wins.
  static void RegistAssetData(const std::vector<AssetData>& assets);
  static void RegistAssetData(const AssetData& asset);
  /// The default converter: true with the registered bundle and asset name of `path`.
  static bool ResourcePathToAssetData(const std::string& path, AssetData& assetData, std::string& assetName);

  /// Loads the asset of kind T at `path`: from its bundle (a routine; its handle is returned),
  /// else from the packaged resources at once, the callback running before this returns (no
  /// callback: nothing is loaded). With unloadAssetBundle the bundle's reference is given back
  /// once the asset is taken.
  template <class T>
  static engine::RoutineHandle Load(const std::string& path, LoadCompleteDelegate<T> callback,
                                    bool unloadAssetBundle = true) {
    return Load(std::type_index(typeid(T)), path, Erase<T>(std::move(callback)), unloadAssetBundle);
  }
  /// As Load, but a packaged resource is loaded over frames by a routine.
  template <class T>
  static engine::RoutineHandle LoadAsync(const std::string& path, LoadCompleteDelegate<T> callback,
                                         bool unloadAssetBundle = true) {
    return LoadAsync(std::type_index(typeid(T)), path, Erase<T>(std::move(callback)), unloadAssetBundle);
  }
  /// Load of the asset kind registered for `kind`.
  static engine::RoutineHandle Load(std::type_index kind, const std::string& path, AnyLoadCompleteDelegate callback,
                                    bool unloadAssetBundle = true);
  /// LoadAsync of the asset kind registered for `kind`.
  static engine::RoutineHandle LoadAsync(std::type_index kind, const std::string& path,
                                         AnyLoadCompleteDelegate callback, bool unloadAssetBundle = true);

  /// The loaded bundle, or nullptr when it is not loaded or a registered dependency of it is
  /// not loaded (dependencies whose load failed do not count).
  static BundlePtr GetLoadedAssetBundle(const std::string& assetBundleName);
  /// Loads a bundle and its dependencies, each taking one reference, and calls `complete` with
  /// the bundle once it and its dependencies are settled (nullptr when it failed). Returns the
  /// waiting routine, or an empty handle when the load failed at once.
  static engine::RoutineHandle LoadAssetBundle(const AssetData& asset, OnLoadAssetDelegate complete);
  /// Gives back one reference of the bundle and of each of its loaded dependencies.
  static void UnloadAssetBundle(const std::string& assetBundleName);
  /// Unloads every bundle whatever its count.
  static void UnloadAssetBundleAll();
  /// The manifest's version of a bundle; all zeros without a manifest.
  static engine::Hash128 GetAssetBundleHash(const std::string& bundleName);

  /// Runs a routine on ResourcesSystem::Instance() (made when missing); an empty handle when
  /// there is no running app.
  static engine::RoutineHandle StartRoutine(engine::Routine routine);

  // ---- the download cache: checking, cleaning and filling the cache folder ----

  /// Reports the share done so far, 0 to 1.
  using ProgressDelegate = std::function<void(float rate)>;
  /// Receives the entries of a list that are missing or stale in the cache.
  using CheckFinishDelegate = std::function<void(std::vector<AssetData> failed)>;

  /// Loads the bundle manifest from `asset` (cache first, else downloaded) and keeps it for bundle
  /// versions and dependencies. Empty handle (logged) without an asset or for another kind.
  static engine::RoutineHandle LoadManifest(const AssetData* asset);
  /// Loads a bundle; when it cannot be loaded, downloads it into the cache (reporting to
  /// `callbacks`) and tries once more. `complete` receives the bundle or nullptr.
  static engine::RoutineHandle LoadAssetFromCacheOrDownload(const AssetData& asset, OnLoadAssetDelegate complete,
                                                            DownloadAssetEvent callbacks = {});
  /// Downloads the files of `assetList` into the cache one at a time (one download per distinct
  /// download hash), after checking the free space. Each file is fetched only over https (or http
  /// on loopback) from below the base address, written under a temporary name, checked (size and
  /// MD5) and only then renamed into place. Notices, progress and errors go to `callback`; an
  /// error answered with true waits for ResumeDownloadAndCacheAssetList (which retries the same
  /// step) or CancelDownloadAndCacheAssetList (which ends the list without Complete).
  static engine::RoutineHandle DownloadAndCacheAssetList(std::vector<AssetData> assetList, DownloadAssetEvent callback,
                                                         bool enableNotifyAsync = false);
  /// Lets a download list that waits after an error go on (it retries what failed).
  static void ResumeDownloadAndCacheAssetList();
  /// Ends a download list that waits after an error (no Complete notice).
  static void CancelDownloadAndCacheAssetList();
  /// True while a download list waits for a resume or a cancel.
  static bool IsWaitingForResume();

  /// Checks every entry against the cache (simple: the file exists with its size; full: its MD5
  /// matches, hashed off the frame) and calls `finishCallback` with the failures: the files in
  /// list order, then the bundles of the versioned cache. Progress is reported whenever it grew
  /// by more than `progressStep`. Work is spread over frames within GetAvoidSlowdownIntervalTime.
  static engine::RoutineHandle CheckCachedAssetList(std::vector<AssetData> assetList, ProgressDelegate progress,
                                                    CheckFinishDelegate finishCallback, bool simpleCheck = true,
                                                    bool enableNotifyAsync = false, float progressStep = 0.01f);
  /// True when `asset` is in the cache as listed (see CheckCachedAssetList); false for null.
  static bool CheckCachedAsset(const AssetData* asset, bool simpleCheck = true);
  /// Deletes every file directly in the cache folder that `useAssetList` does not name (no list:
  /// every file), reporting progress as CheckCachedAssetList does; without enableNotifyAsync it
  /// waits a frame after each report. No cache folder: reports 1 and ends.
  static engine::RoutineHandle ClearUnusedCache(const std::vector<AssetData>* useAssetList,
                                                ProgressDelegate progress = nullptr, bool enableNotifyAsync = false,
                                                float progressStep = 0.01f);
  /// The share of a frame that spread-out work may take: 1 / fps − 1 ms, fps from the
  /// vertical-sync count (60 / count) or else the target frame rate; 0.015666667 s without one.
  static float GetAvoidSlowdownIntervalTime();
  /// Bytes free on the file system that holds the cache folder (the largest figure, logged, when
  /// it cannot be measured).
  static int64_t CacheFreeBytes();

  /// The event dispatchers: each calls the matching delegate of `callback` when it is set.
  static void DispatchEvent_DownloadStart(const DownloadAssetEvent& callback, int total);
  static void DispatchEvent_DownloadProgress(const DownloadAssetEvent& callback, const AssetData& asset, float progress);
  static void DispatchEvent_DownloadOne(const DownloadAssetEvent& callback, const AssetData& asset, int num, int total);
  static void DispatchEvent_ZipExtractStart(const DownloadAssetEvent& callback, const AssetData& asset, int total);
  static void DispatchEvent_ZipExtractOne(const DownloadAssetEvent& callback, const AssetData& asset, int num, int total);
  static void DispatchEvent_ZipExtractFinish(const DownloadAssetEvent& callback, const AssetData& asset);
  static void DispatchEvent_DownloadComplete(const DownloadAssetEvent& callback);
  /// The handler's answer; false without one.
  static bool DispatchEvent_DiskShortage(const DownloadAssetEvent& callback, int64_t freeSize, int64_t needTotalSize);
  /// The handler's answer; false without one.
  static bool DispatchEvent_DownloadError(const DownloadAssetEvent& callback, const AssetData& asset);

  /// True while a bundle's request waits for the loader.
  static bool IsAssetBundleLoading(const std::string& bundleName);
  /// The error of a bundle's last failed load, or nullptr.
  static const std::string* GetAssetBundleError(const std::string& bundleName);
  /// Forgets everything: stops the loader, unloads every bundle and drops registrations,
  /// failures, dependency lists and the manifest (the base address, folder name and path
  /// converter stay).
  static void Clear();

 private:
  friend class Vantic::LoadedAssetBundle;
  template <class T>
  static AnyLoadCompleteDelegate Erase(LoadCompleteDelegate<T> callback) {
    if (!callback) return nullptr;
    return [cb = std::move(callback)](const std::string& path, engine::AnyAsset asset) {
      cb(path, std::static_pointer_cast<T>(std::move(asset)));
    };
  }
  /// Takes one reference of a bundle (loaded: count up; pending: one more for when it arrives;
  /// otherwise a new request). False when it cannot be requested.
  static bool LoadAssetBundleInternal(const AssetData& asset);
  /// The bundle load of `path` when a bundle serves it (see OnResourcePathConvert), else nothing.
  static std::optional<engine::RoutineHandle> LoadFromBundleIfServed(std::type_index kind, const std::string& path,
                                                                     const AnyLoadCompleteDelegate& callback,
                                                                     bool unloadAssetBundle);
  /// Starts a load routine; when it cannot run, the callback hears of the failure at once.
  static engine::RoutineHandle StartOrFail(engine::Routine routine, const std::string& path,
                                           const AnyLoadCompleteDelegate& callback);
  /// Starts the loader routine unless it runs.
  static void EnsureLoader();
  /// Takes one reference of each registered dependency of the bundle; returns those it took.
  static std::vector<std::string> LoadDependencies(const AssetData& asset);
  /// Gives back the references a request that failed took: the bundle's, if it did load, and
  /// each of `dependencies` that did.
  static void ReleaseFailedRequest(const std::string& bundleName, const std::vector<std::string>& dependencies);
  /// The cached dependency list of a bundle, asked of the manifest once (nullptr without either).
  static const std::vector<std::string>* Dependencies(const std::string& bundleName);
  /// Called by a record whose last reference went.
  static void Forget(const LoadedAssetBundle& record);
  static engine::Routine LoaderRoutine();
  static engine::Routine WaitBundleRoutine(std::string bundleName, std::vector<std::string> dependencies,
                                           OnLoadAssetDelegate complete);
  static engine::Routine LoadFromAssetBundle(std::string path, AssetData assetData, std::string assetName,
                                             std::type_index kind, AnyLoadCompleteDelegate callback,
                                             bool unloadAssetBundle);
  static engine::Routine LoadPackagedAsync(std::string path, std::type_index kind, AnyLoadCompleteDelegate callback);
  static engine::Routine LoadManifestRoutine(AssetData asset);
  static engine::Routine LoadAssetFromCacheOrDownloadRoutine(AssetData asset, OnLoadAssetDelegate complete,
                                                             DownloadAssetEvent callbacks);
  static engine::Routine DownloadListRoutine(std::vector<AssetData> assetList, DownloadAssetEvent callback,
                                             std::string baseUrl);
  static engine::Routine CheckListRoutine(std::vector<AssetData> assetList, ProgressDelegate progress,
                                          CheckFinishDelegate finishCallback, bool simpleCheck, float progressStep);
  static engine::Routine ClearUnusedRoutine(std::vector<std::string> keep, ProgressDelegate progress,
                                            bool enableNotifyAsync, float progressStep);
};

}  // namespace Vantic
