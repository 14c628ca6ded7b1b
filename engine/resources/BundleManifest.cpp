/*
 * Reads a list of bundle records from JSON, writes it back, and answers lookups and dependency
 * questions from it. Parse gives up on the whole text when its outer shape is wrong, but skips a
 * bad entry and carries on. Entries that pass ReadEntry go through Add, which keeps names unique.
 * Lookups scan the list in order through Find, and the full dependency walk repeats the direct
 * lookup, so an unlisted name simply counts as needing nothing.
 */
#include "engine/resources/BundleManifest.h"

#include <functional>
#include <set>

#include <nlohmann/json.hpp>

#include "engine/core/Debug.h"
#include "engine/resources/AssetBundle.h"
#include "engine/resources/SafePath.h"

namespace engine {

using nlohmann::json;

namespace {
// Both the number ToJson writes and the highest one Parse accepts.
constexpr int kFormat = 1;

// Reads one entry; returns why it cannot be used, or an empty text.
std::string ReadEntry(const json& e, BundleInfo& out) {
  if (!e.is_object()) return "not an object";
  auto name = e.find("name");
  if (name == e.end() || !name->is_string()) return "no name";
  out.name = name->get<std::string>();
  if (std::string why = SafePath::Problem(out.name); !why.empty()) return why;
  auto hash = e.find("hash");
  if (hash == e.end() || !hash->is_string()) return "no hash";
  auto parsed = Hash128::Parse(hash->get<std::string>());
  if (!parsed) return "the hash is not 32 hexadecimal digits";
  out.hash = *parsed;
  auto size = e.find("size");
  // The JSON parser stores whole numbers from zero up as unsigned, so 52311 passes while -1 and
  // 1.5 are refused here.
  if (size == e.end() || !size->is_number_unsigned()) return "the size is not a whole number of bytes";
  out.size = size->get<uint64_t>();
  out.dependencies.clear();
  if (auto deps = e.find("dependencies"); deps != e.end() && !deps->is_null()) {
    if (!deps->is_array()) return "the dependencies are not a list";
    for (const json& d : *deps) {
      if (!d.is_string()) return "a dependency is not a name";
      std::string dep = d.get<std::string>();
      if (std::string why = SafePath::Problem(dep); !why.empty()) return "dependency: " + why;
      if (dep == out.name) continue;  // needing itself means nothing
      out.dependencies.push_back(std::move(dep));
    }
  }
  return {};
}
}  // namespace

std::optional<BundleManifest> BundleManifest::Parse(std::string_view text, std::string_view source) {
  // The last argument turns exceptions off: bad text yields a discarded value, which the next test
  // catches.
  json doc = json::parse(text.begin(), text.end(), nullptr, false);
  if (doc.is_discarded()) {
    Debug::LogWarningFormat("{} rejected: not JSON", source);
    return std::nullopt;
  }
  // The order matters: on a mutable document, doc["bundles"] would insert a missing key, and it
  // throws on a value such as a number.
  if (!doc.is_object() || !doc.contains("bundles") || !doc["bundles"].is_array()) {
    Debug::LogWarningFormat("{} rejected: no \"bundles\" list", source);
    return std::nullopt;
  }
  // A missing format is accepted. With kFormat at 1, the number 2 and the string "1" are both
  // rejected.
  if (auto f = doc.find("format"); f != doc.end() && (!f->is_number_integer() || f->get<int64_t>() > kFormat)) {
    Debug::LogWarningFormat("{} rejected: unknown format {}", source, f->dump());
    return std::nullopt;
  }
  BundleManifest m;
  size_t index = 0;
  for (const json& e : doc["bundles"]) {
    BundleInfo info;
    // A refused entry may leave info half filled, so it is added only when no reason came back.
    if (std::string why = ReadEntry(e, info); !why.empty())
      Debug::LogWarningFormat("{}: bundle entry {} skipped: {}", source, index, why);
    else
      m.Add(std::move(info));
    // Skipped entries count too, so the number in a warning is the zero-based position in the JSON
    // list.
    ++index;
  }
  return m;
}

std::string BundleManifest::ToJson() const {
  json list = json::array();
  for (const BundleInfo& b : bundles_)
    list.push_back({{"name", b.name}, {"hash", b.hash.ToString()}, {"size", b.size}, {"dependencies", b.dependencies}});
  // The library's default object sorts its keys, so "bundles" is written before "format".
  return json{{"format", kFormat}, {"bundles", list}}.dump(2);
}

bool BundleManifest::Add(BundleInfo info) {
  if (std::string why = SafePath::Problem(info.name); !why.empty()) {
    Debug::LogWarningFormat("bundle refused from the manifest: {}", why);
    return false;
  }
  if (Find(info.name)) {
    Debug::LogWarningFormat("bundle '{}' is listed twice in the manifest; the first entry is kept", info.name);
    return false;
  }
  // Growing the list can move its entries, so a pointer obtained from Find must not be kept across
  // an Add.
  bundles_.push_back(std::move(info));
  return true;
}

// The hash is not computed here but copied from bytes 32 to 47 of the bundle, which relies on
// kHeaderSize being at least 48. Shorter input keeps the all-zero hash. The name is not checked
// until the record reaches Add.
BundleInfo BundleManifest::Describe(std::string name, std::span<const uint8_t> bundleBytes,
                                    std::vector<std::string> dependencies) {
  BundleInfo info;
  info.name = std::move(name);
  info.size = bundleBytes.size();
  info.dependencies = std::move(dependencies);
  if (bundleBytes.size() >= AssetBundle::kHeaderSize)
    std::copy(bundleBytes.begin() + 32, bundleBytes.begin() + 48, info.hash.bytes.begin());
  return info;
}

const BundleInfo* BundleManifest::Find(std::string_view name) const {
  for (const BundleInfo& b : bundles_)
    if (b.name == name) return &b;
  return nullptr;
}

std::vector<std::string> BundleManifest::GetAllAssetBundles() const {
  std::vector<std::string> out;
  for (const BundleInfo& b : bundles_) out.push_back(b.name);
  return out;
}

Hash128 BundleManifest::GetAssetBundleHash(std::string_view name) const {
  const BundleInfo* b = Find(name);
  return b ? b->hash : Hash128{};
}

std::vector<std::string> BundleManifest::GetDirectDependencies(std::string_view name) const {
  const BundleInfo* b = Find(name);
  return b ? b->dependencies : std::vector<std::string>{};
}

// Walks depth first and appends a bundle only after everything it needs. If a needs b and c, and b
// needs c, the result for a is c, b. The bundle asked about is not part of the result.
std::vector<std::string> BundleManifest::GetAllDependencies(std::string_view name) const {
  std::vector<std::string> out;
  std::set<std::string, std::less<>> done, onPath;
  onPath.insert(std::string(name));
  std::function<void(std::string_view)> visit = [&](std::string_view of) {
    for (const std::string& dep : GetDirectDependencies(of)) {
      // onPath holds the chain from the starting bundle down to the current one, so meeting one of
      // its members again is a cycle. If a needs b and b needs a, the walk for a warns at b and
      // returns just b.
      if (onPath.count(dep)) {
        Debug::LogWarningFormat("bundle '{}' depends on itself through '{}'; the cycle is ignored", dep, of);
        continue;
      }
      if (done.count(dep)) continue;
      onPath.insert(dep);
      visit(dep);
      // Leaving dep on the path would make a second bundle that shares it look like a cycle.
      onPath.erase(dep);
      done.insert(dep);
      out.push_back(dep);
    }
  };
  visit(name);
  return out;
}

}  // namespace engine
