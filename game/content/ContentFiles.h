#pragma once
// The downloaded content on this device: the server's last catalogue, kept in the cache folder,
// and the resource paths its checked files stand in for. A file serves its resource path only
// once its MD5 matched the catalogue, so a damaged or half-written file never shows; without a
// catalogue (first start offline) the packaged resources serve everything.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "vantic/resources/AssetData.h"

class ContentFiles {
 public:
  /// The catalogue file's name in the cache folder (kept by ClearUnusedCache through Keep()).
  static constexpr const char* CATALOGUE_FILE = "content_catalogue.json";

  /// The assets of a catalogue's JSON text ({"format": 1, "assets": [AssetData...]}); nullopt
  /// (logged) when it is not one.
  static std::optional<std::vector<Vantic::AssetData>> Parse(std::string_view text);
  /// The catalogue saved by the last update, if any.
  static std::optional<std::vector<Vantic::AssetData>> Saved();
  /// Keeps `text` as the saved catalogue (atomically).
  static bool Save(std::string_view text);
  /// The list ClearUnusedCache keeps: the assets and the saved catalogue itself.
  static std::vector<Vantic::AssetData> Keep(const std::vector<Vantic::AssetData>& assets);

  /// Serves each resource path of `verified` from its cached file; every other path goes back to
  /// the packaged resources.
  static void Apply(const std::vector<Vantic::AssetData>& verified);
};
