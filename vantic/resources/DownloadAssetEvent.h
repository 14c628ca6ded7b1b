#pragma once
// The caller's callbacks for a download list (UResources::DownloadAndCacheAssetList): progress
// of the file being fetched, notices (start, one file done, complete) and errors, where the
// caller decides whether the list waits for a resume or a cancel (true) or gives up (false).
// A missing delegate is simply not called.
#include <cstdint>
#include <functional>
#include <variant>

#include "vantic/resources/AssetData.h"

namespace Vantic {

struct DownloadAssetEvent {
  enum class ProgressType { Download = 0, Extract = 1 };
  enum class NotifyType { DownloadStart = 0, Complete = 1, DownloadOne = 2, ExtractStart = 3, ExtractOne = 4, ExtractFinish = 5 };
  enum class ErrorType { DiskSizeShortage = 0, DownloadError = 1 };

  /// Files of the list done so far, and how many it fetches.
  struct ArgsDownload {
    int downloadCount = 0;
    int totalCount = 0;
  };
  /// Entries of an archive unpacked so far, and how many it holds.
  struct ArgsZipExtract {
    int uncompressCount = 0;
    int totalCount = 0;
  };
  /// Bytes free on the cache's file system, and bytes the list needs.
  struct ArgsDiskSizeShortage {
    int64_t freeSize = 0;
    int64_t needTotalSize = 0;
  };
  /// The `param` of a notice or an error: one of the records above, or nothing.
  using Param = std::variant<std::monostate, ArgsDownload, ArgsZipExtract, ArgsDiskSizeShortage>;

  /// Progress of one file, 0 to 1. `asset` is the file's entry.
  std::function<void(ProgressType type, const AssetData* asset, float progress)> OnProgress;
  /// A notice; `asset` is null for DownloadStart and Complete.
  std::function<void(NotifyType type, const AssetData* asset, const Param& param)> OnNotify;
  /// An error; true: the list waits for ResumeDownloadAndCacheAssetList or
  /// CancelDownloadAndCacheAssetList; false: the list ends.
  std::function<bool(ErrorType type, const AssetData* asset, const Param& param)> OnError;
};

}  // namespace Vantic
