#pragma once
// An asset bundle: named assets packed in one file of our own format, loaded from memory or a
// file, listed and loaded by name. Assets taken from a bundle are shared values and stay valid
// after the bundle is unloaded.
//
// File layout (little-endian):
//   header (64 bytes):
//     magic "DWBUNDLE" (8) | format version u32 (1) | asset count u32 |
//     table length u64 | data length u64 | SHA-256 of table + data (32)
//   table: for each asset: name length u16 | name (UTF-8, a relative path with "/") |
//          offset u64 (from the start of the data) | size u64
//   data: the assets' bytes
// The first 16 bytes of the SHA-256 are the bundle's content hash: the version a manifest lists
// for it, so a downloaded or cached copy proves it is the version asked for.
//
// Asset names keep their extension ("chara/chara_12.png"); LoadAsset<T> takes the name with or
// without it and tries the extensions of T's kind.
#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include "engine/core/AsyncOperation.h"
#include "engine/resources/AssetKinds.h"
#include "engine/resources/AssetLoadSystem.h"
#include "engine/resources/Hash128.h"
#include "engine/resources/ResourceRequest.h"

namespace engine {

class AssetBundle;

/// A bundle load that finishes on a later frame; bundle() is nullptr and error() says why when
/// it failed.
class AssetBundleRequest final : public AsyncOperation {
 public:
  const std::shared_ptr<AssetBundle>& bundle() const { return bundle_; }
  const std::string& error() const { return error_; }
  /// Ends the request (called by the loader).
  void Finish(std::shared_ptr<AssetBundle> bundle, std::string error = {});

 private:
  std::shared_ptr<AssetBundle> bundle_;
  std::string error_;
};

class AssetBundle : public std::enable_shared_from_this<AssetBundle> {
 public:
  static constexpr size_t kHeaderSize = 64;
  /// Largest bundle read from a file.
  static constexpr size_t kMaxFileBytes = 1u << 30;

  /// The bundle in `bytes`, or nullptr with a warning (naming `name`) when they are not a valid,
  /// intact bundle.
  static std::shared_ptr<AssetBundle> LoadFromMemory(std::vector<uint8_t> bytes, std::string name);
  /// The bundle in `file` (named after the file when `name` is empty), or nullptr with a warning.
  static std::shared_ptr<AssetBundle> LoadFromFile(const std::filesystem::path& file, std::string name = {});
  /// LoadFromFile on a later frame.
  static std::shared_ptr<AssetBundleRequest> LoadFromFileAsync(const std::filesystem::path& file,
                                                               std::string name = {});
  /// Why `bytes` are not a valid bundle, or an empty text when they are.
  static std::string Validate(std::span<const uint8_t> bytes);
  /// The content hash written in a bundle file's header, read without checking the file
  /// (nullopt when there is no bundle header).
  static std::optional<Hash128> PeekContentHash(const std::filesystem::path& file);

  const std::string& name() const { return name_; }
  /// The first 128 bits of the SHA-256 of the bundle's table and data.
  const Hash128& contentHash() const { return hash_; }
  /// Size of the bundle's bytes (0 once unloaded).
  size_t size() const { return bytes_.size(); }
  /// True until Unload.
  bool isLoaded() const { return loaded_; }

  /// Every asset name, in the bundle's order.
  std::vector<std::string> GetAllAssetNames() const;
  /// True when an asset is stored under exactly `assetName`.
  bool Contains(std::string_view assetName) const;
  /// The stored bytes of an asset (exact name), or nullopt; valid while the bundle is loaded.
  std::optional<std::span<const uint8_t>> GetAssetBytes(std::string_view assetName) const;

  /// The asset of kind T named `assetName`, or nullptr (warned) when missing or of another kind.
  template <class T>
  std::shared_ptr<T> LoadAsset(std::string_view assetName) {
    return std::static_pointer_cast<T>(LoadAsset(std::type_index(typeid(T)), assetName));
  }
  /// LoadAsset on a later frame.
  template <class T>
  std::shared_ptr<ResourceRequest<T>> LoadAssetAsync(std::string_view assetName) {
    auto request = std::make_shared<ResourceRequest<T>>(std::string(assetName));
    AssetLoadSystem::Queue({[request, self = shared_from_this()] {
                              request->Finish(self->LoadAsset<T>(request->path()));
                              return true;
                            },
                            [request] { request->Finish(nullptr); }});
    return request;
  }
  /// Untyped LoadAsset.
  AnyAsset LoadAsset(std::type_index type, std::string_view assetName);

  /// Frees the bundle's bytes; assets already taken stay valid, further loads give nullptr.
  void Unload();

 private:
  struct Entry {
    uint64_t offset;
    uint64_t size;
  };
  AssetBundle() = default;
  std::optional<std::string> ResolveName(const AssetKind& kind, std::string_view assetName) const;

  std::string name_;
  Hash128 hash_;
  std::vector<uint8_t> bytes_;
  size_t dataStart_ = 0;
  std::vector<std::string> order_;
  std::map<std::string, Entry, std::less<>> entries_;
  std::map<std::pair<std::type_index, std::string>, std::weak_ptr<void>> shared_;
  bool loaded_ = true;
};

}  // namespace engine
