/*
 * Turns catalogue text into asset lists and points resource paths at files in the cache folder.
 * Save stores the raw text, so a stored catalogue goes through the same Parse as a fresh one.
 * Apply confines paths but does not check contents, so its caller passes only assets whose files
 * passed.
 */
#include "game/content/ContentFiles.h"

#include <filesystem>

#include "engine/core/Debug.h"
#include "engine/json/JsonUtility.h"
#include "engine/prefs/AtomicFile.h"
#include "engine/resources/Resources.h"
#include "engine/resources/SafePath.h"
#include "vantic/resources/UResources.h"

namespace {

struct Catalogue {
  int format = 1;
  std::vector<Vantic::AssetData> assets;
  ENGINE_JSON_FIELDS(format, assets)
};

std::filesystem::path CatalogueFile() {
  return std::filesystem::path(Vantic::UResources::AssetCacheDirectory()) / ContentFiles::CATALOGUE_FILE;
}

}  // namespace

std::optional<std::vector<Vantic::AssetData>> ContentFiles::Parse(std::string_view text) {
  auto c = engine::JsonUtility::FromJson<Catalogue>(text);
  if (!c || c->format != 1) {
    engine::Debug::LogWarning("the content catalogue is not one this game reads; the packaged pictures are used");
    return std::nullopt;
  }
  return std::move(c->assets);
}

std::optional<std::vector<Vantic::AssetData>> ContentFiles::Saved() {
  // Reads at most 4 MiB (4 << 20 = 4,194,304 bytes), the same limit the catalogue download uses.
  auto bytes = engine::AtomicFile::Read(CatalogueFile(), 4u << 20);
  if (!bytes) return std::nullopt;
  return Parse(std::string_view(reinterpret_cast<const char*>(bytes->data()), bytes->size()));
}

bool ContentFiles::Save(std::string_view text) { return engine::AtomicFile::Write(CatalogueFile(), text, 0644); }

std::vector<Vantic::AssetData> ContentFiles::Keep(const std::vector<Vantic::AssetData>& assets) {
  std::vector<Vantic::AssetData> keep = assets;
  // Only the name is filled in; the entry is there so the cache sweep spares this file.
  Vantic::AssetData catalogue;
  catalogue.FileName = CATALOGUE_FILE;
  keep.push_back(catalogue);
  return keep;
}

void ContentFiles::Apply(const std::vector<Vantic::AssetData>& verified) {
  // Cleared first, so a path served by an earlier Apply but absent from this list does not keep
  // its old file.
  engine::Resources::ClearOverrides();
  const std::string folder = Vantic::UResources::AssetCacheDirectory();
  for (const Vantic::AssetData& a : verified) {
    auto file = engine::SafePath::Confine(folder, a.FileName, "content file");
    if (!file) continue;
    for (const Vantic::AssetData::Contents& c : a.ContentsList)
      if (engine::SafePath::IsSafe(c.ResourcePath)) engine::Resources::SetOverride(c.ResourcePath, *file);
  }
}
