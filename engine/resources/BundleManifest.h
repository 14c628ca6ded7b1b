#pragma once
// The list of downloadable asset bundles: for each bundle its name, its version (a 128-bit hash,
// the bundle's content hash, see AssetBundle.h), its size in bytes and the bundles it needs.
// Stored as JSON, as a ".manifest" asset or a file of its own:
//
//   { "format": 1,
//     "bundles": [
//       { "name": "chara", "hash": "3f2a…(32 hex digits)", "size": 52311, "dependencies": ["common"] },
//       { "name": "common", "hash": "…", "size": 1200, "dependencies": [] } ] }
//
// A manifest comes from outside: an entry with a bad name (see SafePath), a hash that is not 32
// hex digits, a negative size or a repeated name is skipped with a warning; the rest is used.
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/resources/Hash128.h"

namespace engine {

struct BundleInfo {
  std::string name;
  Hash128 hash;
  uint64_t size = 0;
  std::vector<std::string> dependencies;
};

class BundleManifest {
 public:
  /// The manifest in JSON `text`; nullopt with a warning (naming `source`) when the text is not
  /// JSON, not an object with a "bundles" list, or of a newer format.
  static std::optional<BundleManifest> Parse(std::string_view text, std::string_view source = "manifest");
  /// The manifest as JSON text.
  std::string ToJson() const;

  /// Adds a bundle; false (warned) when its name is unsafe or already listed.
  bool Add(BundleInfo info);
  /// Describes a built bundle: its content hash and size taken from `bundleBytes`.
  static BundleInfo Describe(std::string name, std::span<const uint8_t> bundleBytes,
                             std::vector<std::string> dependencies = {});

  /// The entry of a bundle, or nullptr.
  const BundleInfo* Find(std::string_view name) const;
  /// Every bundle name, in the manifest's order.
  std::vector<std::string> GetAllAssetBundles() const;
  /// The version of a bundle; the all-zero hash when it is not listed.
  Hash128 GetAssetBundleHash(std::string_view name) const;
  /// The bundles a bundle names directly.
  std::vector<std::string> GetDirectDependencies(std::string_view name) const;
  /// Every bundle a bundle needs, directly or through others, each once, those needed by others
  /// first (a load order). A cycle is cut with a warning. Names not listed are kept (the caller
  /// decides what to do with bundles it does not know).
  std::vector<std::string> GetAllDependencies(std::string_view name) const;

 private:
  std::vector<BundleInfo> bundles_;
};

}  // namespace engine
