/*
 * Looks up key declarations by id or by name with a linear scan over the built-in list and then
 * the settings asset. Both Find overloads share FindWhere, and the Convert functions build on
 * them. GetTypeKeys reads the asset alone.
 */
#include "vantic/text/RuntimeValueSetting.h"

#include <algorithm>

namespace Vantic {

const std::vector<RuntimeValueSetting::ValueData>& RuntimeValueSetting::builtInValues() {
  static const std::vector<ValueData> values = {
      {-1, "Device", ValueType::Enum, "実行中のプラットフォームです。", {"PC", "ANDROID", "IOS"}},
      {-2,
       "Version",
       ValueType::Int,
       "アプリバージョンの各要素が3桁毎に設定された値です。\nバージョンが「1.2.3」の場合は「1002003」になります。",
       {}},
  };
  return values;
}

namespace {

template <class Pred>
const RuntimeValueSetting::ValueData* FindWhere(Pred pred) {
  // The first match wins, so a project entry that reuses the id -1 or the name "Device" is hidden.
  // A match here also returns before Require() is called.
  for (const auto& v : RuntimeValueSetting::builtInValues())
    if (pred(v)) return &v;
  for (const auto& v : RuntimeValueSetting::Require().values)
    if (pred(v)) return &v;
  return nullptr;
}

}  // namespace

const RuntimeValueSetting::ValueData* RuntimeValueSetting::Find(int id) {
  return FindWhere([id](const ValueData& v) { return v.id == id; });
}

const RuntimeValueSetting::ValueData* RuntimeValueSetting::Find(const std::string& name) {
  return FindWhere([&name](const ValueData& v) { return v.name == name; });
}

int RuntimeValueSetting::Convert(const std::string& name) {
  const ValueData* v = Find(name);
  // 0 is also the key that means unbound, so an entry declared with id 0 could not be told from a
  // missing name.
  return v ? v->id : 0;
}

std::optional<std::string> RuntimeValueSetting::Convert(int id) {
  const ValueData* v = Find(id);
  if (!v) return std::nullopt;
  // Returns a copy of the name, so the result does not depend on the settings staying loaded.
  return v->name;
}

std::vector<int> RuntimeValueSetting::GetTypeKeys(const std::vector<ValueType>& types) {
  std::vector<int> ids;
  for (const ValueData& v : Require().values)
    if (types.empty() || std::find(types.begin(), types.end(), v.type) != types.end()) ids.push_back(v.id);
  return ids;
}

}  // namespace Vantic
