#include "engine/resources/AssetKinds.h"

#include <deque>

#include "engine/resources/BuiltinAssetKinds.h"

namespace engine {

namespace {
std::deque<AssetKind>& Registry() {
  // Built in on first use: a static library's self-registering globals may never be linked.
  // A deque: registering a kind never moves the ones handed out.
  static std::deque<AssetKind> kinds = [] {
    auto builtins = resources_detail::BuiltinAssetKinds();
    return std::deque<AssetKind>(builtins.begin(), builtins.end());
  }();
  return kinds;
}
}  // namespace

void AssetKinds::Add(AssetKind kind) {
  for (auto& k : Registry())
    if (k.type == kind.type) {
      k = std::move(kind);
      return;
    }
  Registry().push_back(std::move(kind));
}

const AssetKind* AssetKinds::Find(std::type_index type) {
  for (auto& k : Registry())
    if (k.type == type) return &k;
  return nullptr;
}

const AssetKind* AssetKinds::FindByExtension(std::string_view extension) {
  for (auto& k : Registry())
    for (auto& e : k.extensions)
      if (e == extension) return &k;
  return nullptr;
}

std::vector<const AssetKind*> AssetKinds::All() {
  std::vector<const AssetKind*> out;
  for (auto& k : Registry()) out.push_back(&k);
  return out;
}

std::string AssetKinds::NameOf(std::type_index type) {
  if (const AssetKind* k = Find(type)) return k->name;
  return type.name();
}

}  // namespace engine
