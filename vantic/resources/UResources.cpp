/*
 * Loads assets by resource path, from registered asset bundles or from the packaged resources. The
 * path converter picks the source. For a bundle, LoadAssetBundle takes references on it and its
 * registered dependencies and queues what is not loaded yet; a single LoaderRoutine fetches the
 * queue, and WaitBundleRoutine answers once nothing needed is pending. All of them share the State
 * behind S(), which has no lock, so they must run on one thread. Register asset lists and set the
 * manifest before the loads that need them. A successful bundle load keeps its references until
 * UnloadAssetBundle.
 */
#include "vantic/resources/UResources.h"

#include <algorithm>
#include <filesystem>
#include <optional>
#include <system_error>

#include "engine/core/Debug.h"
#include "engine/core/Ref.h"
#include "engine/resources/AssetBundle.h"
#include "engine/resources/AssetLoadSystem.h"
#include "engine/resources/BundleCache.h"
#include "engine/resources/Download.h"
#include "engine/resources/ResourceRequest.h"
#include "engine/resources/Resources.h"
#include "engine/resources/SafePath.h"
#include "vantic/data/FileAccessor.h"
#include "vantic/resources/ResourcesSystem.h"

namespace Vantic {

namespace {

// A bundle request waiting for (or being served by) the loader.
struct PendingLoad {
  std::string bundleName;
  std::string url;
  bool viaBundleCache = false;  // DefaultAssetBundle: through the engine's versioned cache
  // References taken by loads that came while this one was pending; the record starts with
  // them, so a caller that unloads in its completion cannot drop the bundle under another.
  int extraRefs = 0;
  // Set when the fetch ends, well or badly. The entry itself stays in the pending list until the
  // loader's pass is over.
  bool finished = false;
};

struct State {
  std::string cacheDirectoryName = "Asset";
  std::string baseUrl;
  // Built on demand by AssetCacheDirectory and emptied whenever it has to be worked out again.
  std::optional<std::string> assetCacheDirectory;
  UResources::ResourcePathConverter convert = &UResources::ResourcePathToAssetData;
  std::shared_ptr<const engine::BundleManifest> manifest;
  std::map<std::string, UResources::BundlePtr> loaded;
  // Dependency names by bundle, filled from the manifest on first use and kept until Clear.
  std::map<std::string, std::vector<std::string>> dependencies;
  std::map<std::string, AssetData> assetBundleData;
  // Resource path to the bundle entry and the asset's name inside it; the default converter reads
  // this table.
  std::map<std::string, UResources::ResourceCorrespondData> correspond;
  std::vector<std::shared_ptr<PendingLoad>> pending;  // in request order
  // Last failure by bundle name. An entry also tells GetLoadedAssetBundle not to wait for that
  // bundle as a dependency.
  std::map<std::string, std::string> downloadErrors;
  engine::RoutineHandle loader;
  // The component the loader was started on. Once it is destroyed this reference tests false, and
  // the loader handle is no longer consulted.
  engine::Ref<ResourcesSystem> loaderOwner;
};

State& S() {
  static State s;
  return s;
}

std::shared_ptr<PendingLoad> FindPending(const std::string& name) {
  // Finished entries are skipped, so a bundle that failed earlier in the current pass can be
  // requested again under a new entry.
  for (auto& p : S().pending)
    if (p->bundleName == name && !p->finished) return p;
  return nullptr;
}

bool LoaderRunning() {
  State& s = S();
  return s.loaderOwner && s.loader.IsRunning();
}

// An asset load done by the engine's loader on a later frame, whatever the asset's kind.
std::shared_ptr<engine::ResourceRequest<void>> QueueLoad(std::string name, std::function<engine::AnyAsset()> load) {
  auto request = std::make_shared<engine::ResourceRequest<void>>(std::move(name));
  // Both closures share the request: the first finishes it with the loaded asset, the second with
  // nothing, so a routine awaiting it is released either way.
  engine::AssetLoadSystem::Queue({[request, load = std::move(load)] {
                                    request->Finish(load());
                                    return true;
                                  },
                                  [request] { request->Finish(nullptr); }});
  return request;
}

}  // namespace

// ---- set-up ----

bool UResources::Initialize(std::string url) {
  // The address is replaced even when the result is false because the component already exists.
  S().baseUrl = std::move(url);
  return ResourcesSystem::Create();
}

const std::string& UResources::baseUrl() { return S().baseUrl; }

const std::string& UResources::CacheDirectoryName() { return S().cacheDirectoryName; }

void UResources::SetCacheDirectoryName(std::string name) {
  S().cacheDirectoryName = std::move(name);
  // The full path contains this name, so the stored one is dropped and rebuilt on the next use.
  S().assetCacheDirectory.reset();
}

const std::string& UResources::AssetCacheDirectory() {
  State& s = S();
  if (!s.assetCacheDirectory) {
    // Storage path "/data/app" with the name "Asset" gives "/data/app/Asset/". The closing slash
    // is guaranteed, because callers append file names directly. The returned reference ends with
    // the next reset, so do not keep it across SetCacheDirectoryName or Clear.
    std::string dir = (std::filesystem::path(FileAccessor::StoragePath()) / s.cacheDirectoryName).string();
    std::replace(dir.begin(), dir.end(), '\\', '/');
    if (dir.empty() || dir.back() != '/') dir += '/';
    s.assetCacheDirectory = std::move(dir);
  }
  return *s.assetCacheDirectory;
}

bool UResources::IsAssetBundleManifestLoaded() { return S().manifest != nullptr; }

std::shared_ptr<const engine::BundleManifest> UResources::AssetBundleManifest() { return S().manifest; }

void UResources::SetAssetBundleManifest(std::shared_ptr<const engine::BundleManifest> manifest) {
  S().manifest = std::move(manifest);
}

const UResources::ResourcePathConverter& UResources::OnResourcePathConvert() { return S().convert; }

void UResources::SetOnResourcePathConvert(ResourcePathConverter converter) { S().convert = std::move(converter); }

// ---- registration ----

void UResources::RegistAssetData(const std::vector<AssetData>& assets) {
  for (const AssetData& a : assets) RegistAssetData(a);
}

void UResources::RegistAssetData(const AssetData& asset) {
  State& s = S();
  // The first registration wins, for paths and for the bundle name alike: registering a path again
  // leaves the earlier entry in place until Clear empties the tables.
  for (const AssetData::Contents& c : asset.ContentsList)
    s.correspond.try_emplace(c.ResourcePath, ResourceCorrespondData{asset, c.AssetName});
  s.assetBundleData.try_emplace(asset.BundleName, asset);
}

bool UResources::ResourcePathToAssetData(const std::string& path, AssetData& assetData, std::string& assetName) {
  auto it = S().correspond.find(path);
  if (it == S().correspond.end()) {
    // A miss also resets both outputs, so nothing from an earlier lookup remains in the caller's
    // variables.
    assetData = AssetData{};
    assetName.clear();
    return false;
  }
  assetData = it->second.assetData;
  assetName = it->second.assetName;
  return true;
}

// ---- asset loads ----

std::optional<engine::RoutineHandle> UResources::LoadFromBundleIfServed(std::type_index kind, const std::string& path,
                                                                         const AnyLoadCompleteDelegate& callback,
                                                                         bool unloadAssetBundle) {
  AssetData data;
  std::string assetName;
  const auto& convert = S().convert;
  // No value means that no bundle serves the path and the caller should use the packaged
  // resources. A served path gives a value even if its routine could not start, so a failed bundle
  // load does not fall back to a packaged asset.
  if (!convert || !convert(path, data, assetName) || assetName.empty()) return std::nullopt;
  return StartOrFail(LoadFromAssetBundle(path, std::move(data), std::move(assetName), kind, callback, unloadAssetBundle),
                     path, callback);
}

engine::RoutineHandle UResources::Load(std::type_index kind, const std::string& path, AnyLoadCompleteDelegate callback,
                                       bool unloadAssetBundle) {
  if (auto handle = LoadFromBundleIfServed(kind, path, callback, unloadAssetBundle)) return *handle;
  // A packaged asset is loaded at once: the callback runs before this call returns, and the empty
  // handle says there is nothing to wait for.
  if (callback) callback(path, engine::Resources::Load(kind, path));
  return {};
}

engine::RoutineHandle UResources::LoadAsync(std::type_index kind, const std::string& path,
                                            AnyLoadCompleteDelegate callback, bool unloadAssetBundle) {
  if (auto handle = LoadFromBundleIfServed(kind, path, callback, unloadAssetBundle)) return *handle;
  return StartOrFail(LoadPackagedAsync(path, kind, callback), path, callback);
}

engine::RoutineHandle UResources::StartOrFail(engine::Routine routine, const std::string& path,
                                              const AnyLoadCompleteDelegate& callback) {
  // The routine is moved away here, which is why path and callback come in separately for the
  // failure answer.
  engine::RoutineHandle handle = StartRoutine(std::move(routine));
  // Without a routine runner the load can never finish: say so now rather than never.
  if (!handle && callback) callback(path, nullptr);
  return handle;
}

engine::Routine UResources::LoadPackagedAsync(std::string path, std::type_index kind, AnyLoadCompleteDelegate callback) {
  auto request = QueueLoad(path, [kind, path] { return engine::Resources::Load(kind, path); });
  co_await request;
  if (callback) callback(path, request->asset());
}

engine::Routine UResources::LoadFromAssetBundle(std::string path, AssetData assetData, std::string assetName,
                                                std::type_index kind, AnyLoadCompleteDelegate callback,
                                                bool unloadAssetBundle) {
  struct Result {
    bool done = false;
    BundlePtr bundle;
  };
  // Shared with the completion callback, which may run inside the LoadAssetBundle call below when
  // the request is refused, or frames later.
  auto result = std::make_shared<Result>();
  LoadAssetBundle(assetData, [result](BundlePtr b) {
    result->bundle = std::move(b);
    result->done = true;
  });
  auto loaded = [result] { return result->done; };
  if (!result->done) co_await engine::WaitUntil(loaded);

  std::shared_ptr<engine::AssetBundle> bundle = result->bundle ? result->bundle->Bundle() : nullptr;
  if (!bundle) {
    engine::Debug::LogWarningFormat("failed load AssetBundle. path={} bundle={}", path, assetData.BundleName);
    if (callback) callback(path, nullptr);
    // No unload on this way out: a failed request has already given back the references it took.
    co_return;
  }
  // The closure holds the engine bundle, so the object still exists when the queued load runs on a
  // later frame.
  auto request = QueueLoad(assetName, [bundle, kind, assetName] { return bundle->LoadAsset(kind, assetName); });
  co_await request;
  if (callback) callback(path, request->asset());
  // Comes after the asset is taken and handed over. It gives back the references this load took on
  // the bundle and its dependencies; other users keep theirs.
  if (unloadAssetBundle) UnloadAssetBundle(assetData.BundleName);
}

// ---- bundles ----

UResources::BundlePtr UResources::GetLoadedAssetBundle(const std::string& assetBundleName) {
  State& s = S();
  auto it = s.loaded.find(assetBundleName);
  // Answers from the tables alone and starts nothing. If A needs B and C, B has failed and C is
  // loaded, A is returned; while C is still being fetched, the answer is nullptr.
  if (it == s.loaded.end()) return nullptr;
  if (auto dit = s.dependencies.find(assetBundleName); dit != s.dependencies.end())
    for (const std::string& dep : dit->second) {
      // A failed dependency does not hold the bundle back, and one that is not registered was
      // never requested, so waiting for it would never end.
      if (s.downloadErrors.count(dep) || !s.assetBundleData.count(dep)) continue;
      if (!s.loaded.count(dep)) return nullptr;
    }
  return it->second;
}

engine::RoutineHandle UResources::LoadAssetBundle(const AssetData& asset, OnLoadAssetDelegate complete) {
  if (!LoadAssetBundleInternal(asset)) {
    if (complete) complete(nullptr);
    return {};
  }
  // Names only the dependencies on which a reference was really taken, so that a failure gives
  // back exactly those.
  std::vector<std::string> taken = LoadDependencies(asset);
  // `taken` and `complete` are copied into the routine because both are needed again below if it
  // cannot start.
  engine::RoutineHandle handle = StartRoutine(WaitBundleRoutine(asset.BundleName, taken, complete));
  if (!handle) {
    ReleaseFailedRequest(asset.BundleName, taken);
    if (complete) complete(nullptr);
  }
  return handle;
}

engine::Routine UResources::WaitBundleRoutine(std::string bundleName, std::vector<std::string> dependencies,
                                              OnLoadAssetDelegate complete) {
  // Ends once neither the bundle nor any of its registered dependencies is still being fetched:
  // then the answer is final (the bundle, or nullptr when it or a needed dependency is missing).
  auto settled = [bundleName] {
    // The tables are searched afresh on each frame, so no pointer into them is held while the
    // routine is suspended.
    if (FindPending(bundleName)) return false;
    if (const auto* deps = Dependencies(bundleName))
      for (const std::string& dep : *deps)
        if (FindPending(dep)) return false;
    return true;
  };
  while (!settled()) co_await engine::NextFrame();
  BundlePtr bundle = GetLoadedAssetBundle(bundleName);
  // Nobody will unload a request that failed: what it holds goes back now.
  if (!bundle) ReleaseFailedRequest(bundleName, dependencies);
  if (complete) complete(bundle);
}

void UResources::ReleaseFailedRequest(const std::string& bundleName, const std::vector<std::string>& dependencies) {
  State& s = S();
  auto release = [&s](const std::string& name) {
    // A bundle whose fetch failed never got a record, so there is nothing to give back for it.
    if (auto it = s.loaded.find(name); it != s.loaded.end()) {
      BundlePtr record = it->second;  // Release may erase the table entry
      record->Release();
    }
  };
  release(bundleName);
  for (const std::string& dep : dependencies) release(dep);
}

// True means that exactly one reference was taken for the caller: on the loaded record, on the
// pending request, or as the first one of a new request. False means none was taken.
bool UResources::LoadAssetBundleInternal(const AssetData& asset) {
  State& s = S();
  const std::string& name = asset.BundleName;
  if (name.empty()) {
    engine::Debug::LogWarning("an asset bundle without a name cannot be loaded");
    return false;
  }
  if (auto it = s.loaded.find(name); it != s.loaded.end()) {
    // Already loaded, so the new reference is the whole job.
    it->second->Retain();
    return true;
  }
  if (auto p = FindPending(name)) {
    ++p->extraRefs;
    EnsureLoader();
    return true;
  }
  if (auto it = s.downloadErrors.find(name); it != s.downloadErrors.end()) {
    engine::Debug::LogFormat("retry asset bundle loading request. bundleName={} beforeError={}", name, it->second);
    // A new attempt starts without the old error. Left in place, it would make
    // GetLoadedAssetBundle treat this bundle as a failed dependency while it is being fetched
    // again.
    s.downloadErrors.erase(it);
  }
  auto p = std::make_shared<PendingLoad>();
  p->bundleName = name;
  if (asset.AssetType == AssetData::Type::DefaultAssetBundle) {
    p->viaBundleCache = true;
    if (asset.HasDownloadFile()) {
      // The path comes from a downloaded list: it must stay below the base address (no "..",
      // no absolute path, nothing that could extend the host name).
      const std::string& path = asset.DownloadFileInfo.Path;
      if (std::string why = engine::SafePath::Problem(path); !why.empty()) {
        engine::Debug::LogWarningFormat("refused download path of bundle {}: {}", name, why);
        s.downloadErrors[name] = "refused download path " + path;
        return false;
      }
      // Exactly one slash joins the two parts: base "root" or "root/" with path "a/b" gives
      // "root/a/b". An empty base leaves the path alone.
      std::string base = s.baseUrl;
      if (!base.empty() && base.back() != '/') base += '/';
      p->url = base + path;
    } else {
      // Without a download path the bundle's name serves as the address given to the bundle cache.
      p->url = name;
    }
  } else {
    // The file name comes from a downloaded list: it must stay inside the cache folder.
    auto file = engine::SafePath::Confine(AssetCacheDirectory(), asset.FileName, "cached asset file");
    if (!file) {
      s.downloadErrors[name] = "refused file name " + asset.FileName;
      return false;
    }
    // With an error code passed in, a file system failure reads as "not a regular file" instead of
    // throwing.
    std::error_code ec;
    if (!std::filesystem::is_regular_file(*file, ec)) {
      std::string path = AssetCacheDirectory() + asset.FileName;
      engine::Debug::LogWarning("no exists load request file. path=" + path + " bundleName=" + name);
      s.downloadErrors[name] = "no exists load request file. path=" + path;
      return false;
    }
    // As a file address, the cached file goes through the same Download step in the loader as any
    // other address.
    p->url = "file://" + file->string();
  }
  // Queued before the loader is started, because a loader that finds the list empty ends at once.
  s.pending.push_back(std::move(p));
  EnsureLoader();
  return true;
}

void UResources::EnsureLoader() {
  State& s = S();
  if (LoaderRunning()) return;
  s.loaderOwner.Reset();
  s.loader = StartRoutine(LoaderRoutine());
  // The owner is recorded only if the routine is still running after its start; otherwise the next
  // request starts a new one.
  if (s.loader.IsRunning()) s.loaderOwner = ResourcesSystem::Instance();
}

const std::vector<std::string>* UResources::Dependencies(const std::string& bundleName) {
  State& s = S();
  if (auto it = s.dependencies.find(bundleName); it != s.dependencies.end()) return &it->second;
  // Nothing is stored while there is no manifest, so a bundle asked about too early still gets its
  // list once one is set.
  if (!s.manifest) return nullptr;
  return &s.dependencies.emplace(bundleName, s.manifest->GetAllDependencies(bundleName)).first->second;
}

std::vector<std::string> UResources::LoadDependencies(const AssetData& asset) {
  std::vector<std::string> taken;
  const auto* deps = Dependencies(asset.BundleName);
  if (!deps) return taken;
  const std::vector<std::string> names = *deps;  // a request may grow the tables
  for (const std::string& dep : names) {
    auto it = S().assetBundleData.find(dep);
    // Dependencies without a registered entry are passed over, as there is no description to load
    // them from. The manifest's list is taken as complete: the dependencies' own lists are not
    // followed.
    if (it == S().assetBundleData.end()) continue;
    const AssetData data = it->second;
    if (LoadAssetBundleInternal(data)) taken.push_back(dep);
  }
  return taken;
}

engine::Routine UResources::LoaderRoutine() {
  for (;;) {
    // Works on a copy, since other code can add requests to the list while this routine is
    // suspended in a download. The bundles of a pass are fetched one after another.
    const std::vector<std::shared_ptr<PendingLoad>> pass = S().pending;
    for (const auto& p : pass) {
      if (p->finished) continue;
      std::shared_ptr<engine::AssetBundle> bundle;
      std::string error;
      bool fromMemory = false;
      if (p->viaBundleCache) {
        // The manifest's hash goes along as the version of the cached bundle.
        auto op = engine::BundleCache::Shared().LoadFromCacheOrDownload(p->url, p->bundleName,
                                                                        GetAssetBundleHash(p->bundleName));
        co_await op;
        bundle = op->bundle();
        error = op->error();
      } else {
        auto op = engine::Download::Start(p->url);
        co_await op;
        if (op->succeeded()) {
          fromMemory = true;
          bundle = engine::AssetBundle::LoadFromMemory(op->TakeBytes(), p->bundleName);
          if (!bundle) error = "the downloaded file is not a valid asset bundle";
        } else {
          error = op->error();
        }
      }
      // Nothing suspends between this mark and the storing of the record or error below, so a
      // waiting routine cannot find the request gone with its result still missing.
      p->finished = true;
      State& s = S();
      if (!bundle) {
        if (error.empty()) error = "the asset bundle could not be loaded";
        engine::Debug::LogWarningFormat("asset bundle {} was not loaded: {}", p->bundleName, error);
        // Recorded under the bundle's name, so GetAssetBundleError can report it and bundles
        // depending on this one stop waiting for it.
        s.downloadErrors[p->bundleName] = error;
      } else if (auto it = s.loaded.find(p->bundleName); it != s.loaded.end()) {
        // Loaded meanwhile by other means: the references go to that record.
        for (int i = 0; i <= p->extraRefs; ++i) it->second->Retain();
        // The record in the table keeps its own engine bundle, so this second one is dropped. With
        // extraRefs at 2, the loop above adds three references, one for each request.
        bundle->Unload();
      } else {
        // The count starts at one for the first request plus one for each that joined it: two more
        // loads while pending give 3.
        s.loaded[p->bundleName] = std::make_shared<LoadedAssetBundle>(p->bundleName, bundle, fromMemory, 1 + p->extraRefs);
      }
    }
    auto& pending = S().pending;
    // Only finished entries go. If C was requested while A and B were being fetched, C remains and
    // is served in the next pass, one frame later.
    std::erase_if(pending, [](const auto& p) { return p->finished; });
    if (pending.empty()) break;
    co_await engine::NextFrame();
  }
}

void UResources::Forget(const LoadedAssetBundle& record) {
  auto& loaded = S().loaded;
  // The address is compared as well as the name: an old record still held somewhere must not
  // remove a newer one loaded under the same name.
  if (auto it = loaded.find(record.Name()); it != loaded.end() && it->second.get() == &record) loaded.erase(it);
}

void UResources::UnloadAssetBundle(const std::string& assetBundleName) {
  State& s = S();
  auto it = s.loaded.find(assetBundleName);
  if (it == s.loaded.end()) return;
  BundlePtr record = it->second;  // Release may erase the table entry
  // One call gives back one reference, here and on each loaded dependency, matching what one
  // LoadAssetBundle took. The bundle goes only when its count reaches 0.
  record->Release();
  if (auto dit = s.dependencies.find(assetBundleName); dit != s.dependencies.end()) {
    const std::vector<std::string> deps = dit->second;
    for (const std::string& dep : deps)
      if (auto d = s.loaded.find(dep); d != s.loaded.end()) {
        BundlePtr depRecord = d->second;
        depRecord->Release();
      }
  }
}

void UResources::UnloadAssetBundleAll() {
  // Reference counts are ignored: the table is emptied and each engine bundle unloaded, whoever
  // still holds a record.
  auto loaded = std::move(S().loaded);
  S().loaded.clear();
  for (auto& [name, record] : loaded)
    if (record->Bundle()) record->Bundle()->Unload();
}

engine::Hash128 UResources::GetAssetBundleHash(const std::string& bundleName) {
  // Without a manifest a default Hash128 is returned.
  return S().manifest ? S().manifest->GetAssetBundleHash(bundleName) : engine::Hash128{};
}

engine::RoutineHandle UResources::StartRoutine(engine::Routine routine) {
  if (!ResourcesSystem::Instance()) ResourcesSystem::Create();
  ResourcesSystem* system = ResourcesSystem::Instance();
  // An empty handle means that no component could be made to run the routine; callers test for it
  // and report the failure themselves.
  if (!system) return {};
  return system->StartCoroutine(std::move(routine));
}

bool UResources::IsAssetBundleLoading(const std::string& bundleName) { return FindPending(bundleName) != nullptr; }

const std::string* UResources::GetAssetBundleError(const std::string& bundleName) {
  auto it = S().downloadErrors.find(bundleName);
  // Points into the table: a retry of the bundle or Clear removes the entry, so copy the text to
  // keep it.
  return it == S().downloadErrors.end() ? nullptr : &it->second;
}

void UResources::Clear() {
  State& s = S();
  // The loader is stopped first, or it could store a bundle into the tables after they were
  // emptied. Routines waiting for a bundle are not stopped here; at their next check nothing is
  // pending and they answer nullptr.
  if (s.loaderOwner && s.loader.IsRunning()) s.loaderOwner->StopCoroutine(s.loader);
  s.loader = {};
  s.loaderOwner.Reset();
  UnloadAssetBundleAll();
  s.pending.clear();
  s.dependencies.clear();
  s.assetBundleData.clear();
  s.correspond.clear();
  s.downloadErrors.clear();
  // The base address, the cache folder's name and the path converter stay as set, so only lists
  // and manifest have to be supplied again.
  s.manifest.reset();
  s.assetCacheDirectory.reset();
}

}  // namespace Vantic
