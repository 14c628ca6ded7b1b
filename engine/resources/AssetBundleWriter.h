#pragma once
// Packs named assets into an asset bundle (the format is described in AssetBundle.h).
//
//   AssetBundleWriter w;
//   w.Add("chara/chara_12.png", pngBytes);
//   auto bytes = w.Build();                  // or w.WriteFile(path)
#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/resources/Hash128.h"

namespace engine {

class AssetBundleWriter {
 public:
  /// Adds an asset; false (warned) when the name is unsafe, too long or already taken.
  bool Add(std::string_view name, std::span<const uint8_t> bytes);
  bool Add(std::string_view name, std::string_view text);
  /// Adds the content of a file; false (warned) when it cannot be read.
  bool AddFile(std::string_view name, const std::filesystem::path& file);
  /// Number of assets added.
  size_t count() const { return assets_.size(); }

  /// The bundle's bytes (assets in the order they were added).
  std::vector<uint8_t> Build() const;
  /// Writes the bundle to `file` atomically; false (logged) on failure.
  bool WriteFile(const std::filesystem::path& file) const;

 private:
  struct Asset {
    std::string name;
    std::vector<uint8_t> bytes;
  };
  std::vector<Asset> assets_;
};

}  // namespace engine
