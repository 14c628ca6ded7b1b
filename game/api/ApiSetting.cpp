/*
 * Finds canned replies by API name and returns their text, through a registered converter or
 * straight from the first asset. OnLoaded builds the index that IsDummy and GetData read, so later
 * edits to options have no effect until it runs again. Converters are static and can be registered
 * before the asset is loaded.
 */
#include "game/api/ApiSetting.h"

#include "engine/core/Debug.h"
#include "engine/resources/Resources.h"

void ApiSetting::OnLoaded() {
  optionDictionary.clear();
  for (const Option& o : options) optionDictionary.emplace(o.api, o);
}

bool ApiSetting::IsDummy(const std::string& api) {
  auto settings = Instance();
  if (!settings) return false;
  auto it = settings->optionDictionary.find(api);
  return it != settings->optionDictionary.end() && it->second.dummy;
}

// The dummy flag is not looked at here: an option with data gives a reply even when IsDummy is
// false for it.
std::string ApiSetting::GetData(const std::string& api, const std::any& param) {
  auto settings = Instance();
  if (!settings) return {};
  auto it = settings->optionDictionary.find(api);
  if (it == settings->optionDictionary.end() || it->second.data.empty()) return {};
  const Option& option = it->second;

  std::vector<std::shared_ptr<engine::TextAsset>> assets;
  // Adds one entry per path, in order. The check for empty data above guarantees that front()
  // below has an element.
  for (const std::string& path : option.data) assets.push_back(engine::Resources::Load<engine::TextAsset>(path));

  // An unregistered name, an empty factory or a null converter falls through to the asset text,
  // but an empty string from a converter is returned as it is.
  if (auto c = converters_.find(option.script); c != converters_.end() && c->second) {
    try {
      if (auto converter = c->second()) return converter->GetData(assets, param);
    } catch (const std::exception& e) {
      engine::Debug::LogWarningFormat("ApiSetting: converter '{}' failed ({}); the data text is used", option.script,
                                      e.what());
    }
  }
  const auto& first = assets.front();
  return first ? std::string(first->text()) : std::string();
}

void ApiSetting::RegisterConverter(const std::string& name, ConverterFactory factory) {
  // A repeated name replaces the earlier factory, unlike repeated options, where the first is
  // kept.
  converters_[name] = std::move(factory);
}
