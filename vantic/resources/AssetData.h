#pragma once
// One downloadable file and the asset bundle it holds, as a server or a packaged list delivers
// it. Every field is public and read by name from JSON.
#include <string>
#include <vector>

#include "engine/json/JsonFields.h"

namespace Vantic {

struct AssetData {
  enum class Type {
    Unknown = 0,
    AssetBundleManifest = 1,
    /// Kept in the engine's versioned bundle cache, its version taken from the manifest.
    DefaultAssetBundle = 2,
    CompressedAssetBundle = 3,
    BinaryData = 4,
    ZipArchive = 5,
  };

  /// What to download for an asset.
  struct DownloadFile {
    Type FileType = Type::Unknown;
    /// Appended to the base address.
    std::string Path;
    /// MD5 of the downloaded bytes (32 upper-case hex digits); also names the download, so
    /// assets sharing a hash share one download.
    std::string Hash;
    ENGINE_JSON_FIELDS(FileType, Path, Hash)
  };

  /// A resource path served by the bundle, and the asset's name inside it.
  struct Contents {
    std::string ResourcePath;
    std::string AssetName;
    ENGINE_JSON_FIELDS(ResourcePath, AssetName)
  };

  Type AssetType = Type::Unknown;
  /// Key of every bundle table and of the engine's bundle cache.
  std::string BundleName;
  /// File name inside the cache folder.
  std::string FileName;
  /// MD5 of the cached file, 32 upper-case hex digits.
  std::string Hash;
  int Size = 0;
  std::vector<Contents> ContentsList;
  DownloadFile DownloadFileInfo;

  /// True when the asset says what to download (a download path is given).
  bool HasDownloadFile() const { return !DownloadFileInfo.Path.empty(); }

  ENGINE_JSON_FIELDS(AssetType, BundleName, FileName, Hash, Size, ContentsList, DownloadFileInfo)
};

}  // namespace Vantic
