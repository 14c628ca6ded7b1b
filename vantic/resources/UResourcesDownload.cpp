// UResources: filling the cache from a download list, the bundle load with a download as
// fall-back, the manifest, and the event dispatchers.
#include <algorithm>
#include <cctype>
#include <set>
#include <string_view>

#include "engine/core/Debug.h"
#include "engine/net/UrlPolicy.h"
#include "engine/resources/BundleCache.h"
#include "engine/resources/BundleManifest.h"
#include "engine/resources/Download.h"
#include "engine/resources/ResourceRequest.h"
#include "engine/resources/SafePath.h"
#include "vantic/resources/CacheFileStore.h"
#include "vantic/resources/UResources.h"

namespace Vantic {

namespace {

using Event = DownloadAssetEvent;

// The pending error decision. Shared by every download list: one list at a time may wait.
struct ErrorWait {
  bool waitResumeProcess = false;
  // If a resume and a cancel both arrive before the waiting routine wakes, the cancel wins, since
  // the result is read from this flag.
  bool resumeCancelReq = false;
};

ErrorWait& Wait() {
  static ErrorWait w;
  return w;
}

std::string_view TypeName(AssetData::Type t) {
  switch (t) {
    case AssetData::Type::Unknown: return "Unknown";
    case AssetData::Type::AssetBundleManifest: return "AssetBundleManifest";
    case AssetData::Type::DefaultAssetBundle: return "DefaultAssetBundle";
    case AssetData::Type::CompressedAssetBundle: return "CompressedAssetBundle";
    case AssetData::Type::BinaryData: return "BinaryData";
    case AssetData::Type::ZipArchive: return "ZipArchive";
  }
  return "Unknown";
}

// The address of a listed download: the base address (https, or http on loopback) with the
// listed path below it. Empty, with the reason in `why`, when the path could leave the base
// (a "..", an absolute path, another host) or the base may not be used.
std::string DownloadAddress(std::string base, const std::string& path, std::string& why) {
  why = engine::SafePath::Problem(path);
  if (why.empty() && path.find_first_of("?#%") != std::string::npos)
    why = "the path holds '?', '#' or '%', which could make it name something else";
  if (!why.empty()) return {};
  size_t schemeEnd = base.find("://");
  if (schemeEnd == std::string::npos) {
    why = "the base address \"" + base + "\" is not an http(s) address";
    return {};
  }
  std::string scheme = base.substr(0, schemeEnd);
  // The cast matters: std::tolower is undefined for a negative char. The policy below gets the
  // scheme in lower case, so "HTTPS" is judged as "https".
  for (char& c : scheme) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  // These views point into `base`, so they must not be read after the "/" is appended further
  // down, which may move its buffer. From "user@host:8080/files" the authority is "user@host:8080"
  // and the host "host".
  std::string_view authority = std::string_view(base).substr(schemeEnd + 3);
  authority = authority.substr(0, authority.find('/'));
  std::string_view host = authority.substr(authority.rfind('@') == std::string_view::npos ? 0 : authority.rfind('@') + 1);
  // An IPv6 host holds colons of its own, so it is cut at the bracket: "[::1]:8080" gives "[::1]".
  // With no closing bracket, npos + 1 wraps to 0 and the host is empty.
  if (!host.empty() && host.front() == '[')
    host = host.substr(0, host.find(']') + 1);
  else
    host = host.substr(0, host.find(':'));
  if (auto refusal = engine::UrlPolicy::Refusal(scheme, host)) {
    why = *refusal;
    return {};
  }
  // Without the "/" a path like "@other.host/x" would become part of the host name.
  if (base.back() != '/') base += '/';
  return base + path;
}

// Shows a listed path in a log line without letting it forge further lines.
std::string Printable(std::string_view s) {
  // Cuts at 160 bytes, which may split a multi-byte character, and turns control bytes into '?'.
  // Without the unsigned cast, bytes from 0x80 up would be negative where char is signed and would
  // become '?' too.
  std::string out;
  for (char c : s.substr(0, 160)) out.push_back(static_cast<unsigned char>(c) < 0x20 || c == 0x7f ? '?' : c);
  return out;
}

bool IsStoredAsFile(AssetData::Type t) {
  return t == AssetData::Type::CompressedAssetBundle || t == AssetData::Type::BinaryData ||
         t == AssetData::Type::AssetBundleManifest;
}

}  // namespace

// ---- the error decision ----

void UResources::ResumeDownloadAndCacheAssetList() { Wait().waitResumeProcess = false; }

// With no error pending this has no lasting effect: the next ErrorWaitRoutine lowers the flag
// before it raises its error.
void UResources::CancelDownloadAndCacheAssetList() { Wait().resumeCancelReq = true; }

// False as soon as either answer is given, even if the waiting routine has not woken yet.
bool UResources::IsWaitingForResume() { return Wait().waitResumeProcess && !Wait().resumeCancelReq; }

namespace {

// Raises an error through `dispatch` and, when the handler wants to decide, waits for the
// decision. `resumed` ends true for a resume, false for a cancel or a handler that gave up.
engine::Routine ErrorWaitRoutine(std::function<bool()> dispatch, std::shared_ptr<bool> resumed) {
  // Both flags are set before `dispatch` runs, so the handler may resume or cancel from inside its
  // own call and the wait below finds the decision made. Setting them afterwards would wipe that
  // answer out.
  ErrorWait& w = Wait();
  w.waitResumeProcess = true;
  w.resumeCancelReq = false;
  // The handler does not want to decide, or there is none, so waiting for an answer could last
  // forever.
  if (!dispatch()) {
    w.waitResumeProcess = false;
    *resumed = false;
    co_return;
  }
  auto decided = [] { return !Wait().waitResumeProcess || Wait().resumeCancelReq; };
  co_await engine::WaitUntil(decided);
  *resumed = !Wait().resumeCancelReq;
  Wait().waitResumeProcess = false;
  Wait().resumeCancelReq = false;
}

}  // namespace

// ---- downloading a list ----

engine::RoutineHandle UResources::DownloadAndCacheAssetList(std::vector<AssetData> assetList,
                                                            DownloadAssetEvent callback, bool /*enableNotifyAsync*/) {
  AssetCacheDirectory();
  return StartRoutine(DownloadListRoutine(std::move(assetList), std::move(callback), baseUrl()));
}

// Checks the space, then fetches one download at a time. The parameters are taken by value because
// the coroutine outlives the call, and `downloads` points into `assetList`, which must therefore
// not be changed while this runs. A list given up at an error ends without DownloadComplete.
engine::Routine UResources::DownloadListRoutine(std::vector<AssetData> assetList, DownloadAssetEvent callback,
                                                std::string base) {
  // One download per distinct download hash; the space needed still counts every entry (a
  // bundle in the versioned cache four times: it is unpacked there).
  std::vector<const AssetData*> downloads;
  std::set<std::string> hashes;
  int64_t needed = 0;
  for (const AssetData& a : assetList) {
    // Widened first, so the multiplication is done in 64 bits. A DefaultAssetBundle of 10 MB and a
    // BinaryData of 2 MB need 10 * 4 + 2 = 42 MB.
    needed += static_cast<int64_t>(a.Size) * (a.AssetType == AssetData::Type::DefaultAssetBundle ? 4 : 1);
    // insert reports false for a hash seen before: hashes A, B, A give two downloads, the first A
    // standing for both.
    if (hashes.insert(a.DownloadFileInfo.Hash).second) downloads.push_back(&a);
  }

  auto resumed = std::make_shared<bool>(false);
  // Free space is measured again after each resume, so the user can make room and go on; a list
  // that still does not fit raises the error anew.
  for (;;) {
    int64_t free = CacheFreeBytes();
    if (free >= needed) break;
    // Named first: GCC 12 destroys a temporary written inside a co_await twice.
    std::function<bool()> raise = [&callback, free, needed] { return DispatchEvent_DiskShortage(callback, free, needed); };
    co_await ErrorWaitRoutine(std::move(raise), resumed);
    if (!*resumed) co_return;
  }

  const int total = static_cast<int>(downloads.size());
  DispatchEvent_DownloadStart(callback, total);
  // The loop header has no step: `counter` goes up when a download is taken and back down when it
  // is to be repeated. DownloadOne thus reports numbers from 1, the first of three being 1 of 3.
  for (int counter = 0; counter < total;) {
    const AssetData& asset = *downloads[static_cast<size_t>(counter)];
    ++counter;
    const AssetData::Type kind = asset.DownloadFileInfo.FileType;
    std::string why;
    std::string url = DownloadAddress(base, asset.DownloadFileInfo.Path, why);
    // Stays false on every failing path, also when Confine yields no target and no branch runs, so
    // all failures meet at the one error decision below.
    bool ok = false;
    if (kind != AssetData::Type::DefaultAssetBundle && !IsStoredAsFile(kind)) {
      engine::Debug::LogErrorFormat("unknown file type. type={} path={}", TypeName(kind),
                                    Printable(asset.DownloadFileInfo.Path));
    } else if (url.empty()) {
      engine::Debug::LogErrorFormat("refused the download of {}: {}", Printable(asset.DownloadFileInfo.Path), why);
    } else if (kind == AssetData::Type::DefaultAssetBundle) {
      // Kept by the versioned cache under the bundle's name, where CheckCachedAsset looks.
      auto op = engine::BundleCache::Shared().LoadFromCacheOrDownload(url, asset.BundleName,
                                                                      GetAssetBundleHash(asset.BundleName));
      while (!op->isDone()) {
        DispatchEvent_DownloadProgress(callback, asset, op->progress());
        co_await engine::NextFrame();
      }
      if (auto bundle = op->bundle()) {
        bundle->Unload();
        ok = true;
      } else {
        engine::Debug::LogWarningFormat("the download of bundle {} failed: {}", Printable(asset.BundleName),
                                        op->error());
      }
    } else if (auto target = engine::SafePath::Confine(AssetCacheDirectory(), asset.FileName, "cached asset file")) {
      auto download = engine::Download::Start(url);
      while (!download->isDone()) {
        DispatchEvent_DownloadProgress(callback, asset, download->progress());
        co_await engine::NextFrame();
      }
      if (download->succeeded()) {
        // Received bytes are a success only once the store has taken them. It gets the listed hash
        // and size along with them, and when it fails the entry is handled like a failed download.
        auto store = CacheFileStore::Start(download->TakeBytes(), asset.DownloadFileInfo.Hash, asset.Size, *target);
        co_await store;
        ok = store->succeeded();
        if (!ok)
          engine::Debug::LogWarningFormat("the download of {} was not kept: {}", Printable(asset.FileName),
                                          store->error());
      } else {
        engine::Debug::LogWarningFormat("the download of {} failed: {}", Printable(asset.FileName), download->error());
      }
    }
    if (ok) {
      DispatchEvent_DownloadOne(callback, asset, counter, total);
      continue;
    }
    // The references stay valid during the wait: `callback` lives in this coroutine's frame and
    // `asset` in its list, and this routine is suspended until ErrorWaitRoutine ends.
    std::function<bool()> raise = [&callback, &asset] { return DispatchEvent_DownloadError(callback, asset); };
    co_await ErrorWaitRoutine(std::move(raise), resumed);
    if (!*resumed) co_return;
    --counter;  // the same download again
  }
  // Reached only when each download succeeded, or directly when the list is empty.
  DispatchEvent_DownloadComplete(callback);
}

// ---- a bundle from the cache, else downloaded ----

engine::RoutineHandle UResources::LoadAssetFromCacheOrDownload(const AssetData& asset, OnLoadAssetDelegate complete,
                                                               DownloadAssetEvent callbacks) {
  return StartRoutine(LoadAssetFromCacheOrDownloadRoutine(asset, std::move(complete), std::move(callbacks)));
}

// Tries the cache, and when that yields no bundle, downloads the one asset and tries again. The
// second load runs even if the download was given up, so `complete` is called in either case and
// may receive null.
engine::Routine UResources::LoadAssetFromCacheOrDownloadRoutine(AssetData asset, OnLoadAssetDelegate complete,
                                                                DownloadAssetEvent callbacks) {
  struct Answer {
    bool done = false;
    BundlePtr bundle;
  };
  auto answer = std::make_shared<Answer>();
  // `done` is lowered before the load starts. Otherwise the second wait would end at once on the
  // first answer, and lowering it later could wipe out an answer given inside LoadAssetBundle.
  auto load = [&asset, answer] {
    answer->done = false;
    answer->bundle = nullptr;
    LoadAssetBundle(asset, [answer](BundlePtr b) {
      answer->bundle = std::move(b);
      answer->done = true;
    });
  };
  auto answered = [answer] { return answer->done; };
  load();
  co_await engine::WaitUntil(answered);
  if (!answer->bundle) {
    std::vector<AssetData> one(1, asset);
    co_await DownloadListRoutine(std::move(one), std::move(callbacks), baseUrl());
    load();
    co_await engine::WaitUntil(answered);
  }
  if (complete) complete(answer->bundle);
}

// ---- the manifest ----

engine::RoutineHandle UResources::LoadManifest(const AssetData* asset) {
  if (!asset) {
    engine::Debug::LogWarning("args \"asset\" is null.");
    return {};
  }
  if (asset->AssetType != AssetData::Type::AssetBundleManifest) {
    engine::Debug::LogWarning("asset type must be AssetData.Type.AssetBundleManifest. type=" +
                              std::string(TypeName(asset->AssetType)));
    return {};
  }
  // The asset is copied into the routine, so the caller's pointer need only be valid during this
  // call.
  return StartRoutine(LoadManifestRoutine(*asset));
}

engine::Routine UResources::LoadManifestRoutine(AssetData asset) {
  auto bundle = std::make_shared<BundlePtr>();
  auto done = std::make_shared<bool>(false);
  OnLoadAssetDelegate keep = [bundle, done](BundlePtr b) {
    *bundle = std::move(b);
    *done = true;
  };
  // Empty callbacks have no OnError, so a failed download or a full disk is given up at once
  // instead of waiting for a decision nobody would make.
  co_await LoadAssetFromCacheOrDownloadRoutine(asset, std::move(keep), DownloadAssetEvent{});
  // Either the wrapper or the engine bundle inside it may be missing; the manifest set earlier is
  // then left as it was.
  if (!*bundle || !(*bundle)->Bundle()) co_return;
  std::shared_ptr<engine::AssetBundle> platformBundle = (*bundle)->Bundle();
  auto request = platformBundle->LoadAssetAsync<engine::BundleManifest>(MANIFEST_BUNDLENAME);
  co_await request;
  std::shared_ptr<const engine::BundleManifest> manifest = request->asset();
  SetAssetBundleManifest(std::move(manifest));
  UnloadAssetBundle(asset.BundleName);
}

// ---- dispatchers ----

void UResources::DispatchEvent_DownloadStart(const DownloadAssetEvent& callback, int total) {
  // An event about the whole list has no asset, so handlers must expect null here and at Complete.
  if (callback.OnNotify) callback.OnNotify(Event::NotifyType::DownloadStart, nullptr, Event::ArgsDownload{0, total});
}

void UResources::DispatchEvent_DownloadProgress(const DownloadAssetEvent& callback, const AssetData& asset,
                                                float progress) {
  if (callback.OnProgress)
    callback.OnProgress(Event::ProgressType::Download, &asset, std::clamp(progress, 0.0f, 1.0f));
}

void UResources::DispatchEvent_DownloadOne(const DownloadAssetEvent& callback, const AssetData& asset, int num,
                                           int total) {
  if (callback.OnNotify) callback.OnNotify(Event::NotifyType::DownloadOne, &asset, Event::ArgsDownload{num, total});
}

void UResources::DispatchEvent_ZipExtractStart(const DownloadAssetEvent& callback, const AssetData& asset, int total) {
  if (callback.OnNotify) callback.OnNotify(Event::NotifyType::ExtractStart, &asset, Event::ArgsZipExtract{0, total});
}

void UResources::DispatchEvent_ZipExtractOne(const DownloadAssetEvent& callback, const AssetData& asset, int num,
                                             int total) {
  if (callback.OnNotify) callback.OnNotify(Event::NotifyType::ExtractOne, &asset, Event::ArgsZipExtract{num, total});
}

void UResources::DispatchEvent_ZipExtractFinish(const DownloadAssetEvent& callback, const AssetData& asset) {
  if (callback.OnNotify) callback.OnNotify(Event::NotifyType::ExtractFinish, &asset, std::monostate{});
}

void UResources::DispatchEvent_DownloadComplete(const DownloadAssetEvent& callback) {
  if (callback.OnNotify) callback.OnNotify(Event::NotifyType::Complete, nullptr, std::monostate{});
}

bool UResources::DispatchEvent_DiskShortage(const DownloadAssetEvent& callback, int64_t freeSize,
                                            int64_t needTotalSize) {
  // With no handler nobody would be asked to resume, so false makes ErrorWaitRoutine give up
  // instead of waiting.
  if (!callback.OnError) return false;
  return callback.OnError(Event::ErrorType::DiskSizeShortage, nullptr,
                          Event::ArgsDiskSizeShortage{freeSize, needTotalSize});
}

bool UResources::DispatchEvent_DownloadError(const DownloadAssetEvent& callback, const AssetData& asset) {
  // Answers as for the disk shortage, but the handler also gets the asset that failed. Its true
  // leaves the list waiting for a resume, which repeats this download, or a cancel, which ends the
  // list.
  if (!callback.OnError) return false;
  return callback.OnError(Event::ErrorType::DownloadError, &asset, std::monostate{});
}

}  // namespace Vantic
