/*
 * Finds the resources folder, turns a path and a kind into a file, and loads and shares the
 * resulting asset. Load first looks for a living shared object, then checks the folder and the
 * path, and then lets FindFile choose between an override and the packaged file. The chosen root,
 * the overrides and the shared assets sit in one process-wide State, so changing the root or an
 * override also drops the shared entries it affects.
 */
#include "engine/resources/Resources.h"

#include <SDL.h>

#include <cstdlib>
#include <map>
#include <utility>

#include "engine/core/Debug.h"
#include "engine/prefs/AtomicFile.h"
#include "engine/resources/SafePath.h"

namespace engine {

namespace fs = std::filesystem;

namespace {

// The shared map holds weak pointers, so it does not keep an asset alive. Its key includes the
// kind, so one path can be shared separately as two kinds.
struct State {
  fs::path chosen;                // set with SetRoot
  std::optional<fs::path> found;  // found automatically (empty path: nowhere)
  std::map<std::pair<std::type_index, std::string>, std::weak_ptr<void>> shared;
  std::string missingHint;        // set with SetMissingHint
  std::map<std::string, fs::path> overrides;  // resource path → downloaded file
};


// Built on first use, so it is ready even when called while other static objects are being set up.
State& S() {
  static State s;
  return s;
}

// Drops the path's entries for all kinds. Code already holding the old asset keeps it; the next
// Load reads afresh.
void ForgetShared(const std::string& path) {
  std::erase_if(S().shared, [&path](const auto& entry) { return entry.first.second == path; });
}

fs::path FindRoot() {
  if (const char* env = std::getenv(Resources::kEnvironmentVariable); env && *env) {
    // A variable that names no folder only warns, and the search goes on with the next place.
    if (fs::is_directory(env)) return env;
    Debug::LogWarningFormat("{} names {}, which is not a folder", Resources::kEnvironmentVariable, env);
  }
  if (char* base = SDL_GetBasePath()) {
    fs::path next = fs::path(base) / "resources";
    // SDL hands over ownership of this text, and it is freed once the path has been built from it.
    SDL_free(base);
    if (fs::is_directory(next)) return next;
  }
#ifdef DEWLETS_BUILD_RESOURCES_DIR
  if (fs::is_directory(DEWLETS_BUILD_RESOURCES_DIR)) return DEWLETS_BUILD_RESOURCES_DIR;
#endif
  return {};
}

// Appending keeps dots inside the name: "v1.2" with "json" becomes "v1.2.json", where replacing
// the extension would lose the ".2".
std::string FileName(std::string_view path, const std::string& ext) { return std::string(path) + "." + ext; }

}  // namespace

namespace {
// "; <hint>" when a hint was set, else nothing.
std::string HintSuffix() { return S().missingHint.empty() ? std::string() : "; " + S().missingHint; }
}  // namespace

void Resources::SetMissingHint(std::string hint) { S().missingHint = std::move(hint); }

// Clearing found makes an empty folder trigger a new search. Overrides stay in force.
void Resources::SetRoot(const fs::path& folder) {
  S().chosen = folder;
  S().found.reset();
  S().shared.clear();
}

fs::path Resources::root() {
  State& s = S();
  if (!s.chosen.empty()) return s.chosen;
  // An empty path stored in found means the search already failed, so neither the search nor its
  // warning is repeated until SetRoot.
  if (!s.found) {
    s.found = FindRoot();
    if (s.found->empty())
      Debug::LogWarningFormat(
          "no packaged resources folder was found (looked for <executable folder>/resources; set {} to name "
          "one){}",
          kEnvironmentVariable, HintSuffix());
  }
  return *s.found;
}

void Resources::SetOverride(const std::string& path, const fs::path& file) {
  S().overrides[path] = file;
  ForgetShared(path);
}

void Resources::ClearOverride(const std::string& path) {
  if (S().overrides.erase(path)) ForgetShared(path);
}

void Resources::ClearOverrides() {
  // OverriddenPaths returns a copy, so erasing from the map does not disturb this loop.
  for (const std::string& path : OverriddenPaths()) ClearOverride(path);
}

std::vector<std::string> Resources::OverriddenPaths() {
  std::vector<std::string> paths;
  for (const auto& [path, file] : S().overrides) paths.push_back(path);
  return paths;
}

std::optional<fs::path> Resources::FindFile(std::type_index type, std::string_view path) {
  const AssetKind* kind = AssetKinds::Find(type);
  // An override counts only when its extension belongs to the asked kind and the file exists.
  // Otherwise the packaged folder is searched, so an override ending in ".json" does not affect a
  // kind without that extension.
  if (auto it = S().overrides.find(std::string(path)); kind && it != S().overrides.end()) {
    std::string ext = it->second.extension().string();
    std::error_code ec;
    for (const std::string& e : kind->extensions)
      if (!ext.empty() && ext.substr(1) == e && fs::is_regular_file(it->second, ec)) return it->second;
  }
  fs::path folder = root();
  // IsSafe refuses without a warning; Load has already warned through Confine.
  if (!kind || folder.empty() || !SafePath::IsSafe(path)) return std::nullopt;
  std::error_code ec;
  // The order of extensions decides which file wins when several exist.
  for (const std::string& ext : kind->extensions) {
    fs::path file = folder / FileName(path, ext);
    if (fs::is_regular_file(file, ec)) return file;
  }
  return std::nullopt;
}

AnyAsset Resources::Load(std::type_index type, std::string_view path) {
  const AssetKind* kind = AssetKinds::Find(type);
  if (!kind) {
    Debug::LogWarningFormat("resource '{}': no loader for the kind {}", path, AssetKinds::NameOf(type));
    return nullptr;
  }
  State& s = S();
  auto key = std::make_pair(type, std::string(path));
  if (auto it = s.shared.find(key); it != s.shared.end()) {
    if (AnyAsset alive = it->second.lock()) return alive;
    // The asset has died, so its stale entry goes before loading anew.
    s.shared.erase(it);
  }
  fs::path folder = root();
  if (folder.empty()) {
    Debug::LogWarningFormat("resource '{}' not loaded: there is no packaged resources folder (set {} to name one){}",
                            path, kEnvironmentVariable, HintSuffix());
    return nullptr;
  }
  // Only the verdict and the warning are used; the joined path has no extension yet.
  if (!SafePath::Confine(folder, path, "resource path")) return nullptr;

  if (auto file = FindFile(type, path)) {
    auto bytes = AtomicFile::Read(*file, kMaxFileBytes);
    AnyAsset asset = bytes ? kind->load(*bytes, std::string(path)) : nullptr;
    if (!asset) {
      Debug::LogWarningFormat("resource '{}' ({}) could not be loaded as {}", path, file->filename().string(),
                              kind->name);
      return nullptr;
    }
    // Only a successful load is stored, so a failed one is tried again on the next call.
    s.shared[key] = asset;
    return asset;
  }
  // Say whether it is missing or only stored as something else: the two need different fixes.
  std::error_code ec;
  for (const AssetKind* other : AssetKinds::All()) {
    if (other == kind) continue;
    for (const std::string& ext : other->extensions)
      if (fs::is_regular_file(folder / FileName(path, ext), ec)) {
        Debug::LogWarningFormat("resource '{}' is of kind {} ({}), not {}", path, other->name, FileName(path, ext),
                                kind->name);
        return nullptr;
      }
  }
  std::string tried;
  for (const std::string& ext : kind->extensions) tried += (tried.empty() ? "" : ", ") + (folder / FileName(path, ext)).string();
  Debug::LogWarningFormat("resource '{}' ({}) not found: looked for {}; the asset stays empty{}", path, kind->name, tried,
                          HintSuffix());
  return nullptr;
}

void Resources::UnloadUnusedAssets() {
  auto& shared = S().shared;
  for (auto it = shared.begin(); it != shared.end();)
    it = it->second.expired() ? shared.erase(it) : std::next(it);
}

}  // namespace engine
