#pragma once
// Canned replies for developers, per API name, in the settings asset "_Vantic/ApiSetting":
//
//   {"options": [{"id": 1, "api": "auth/login", "dummy": true, "desctiprion": "offline login",
//                 "data": ["Dummy/login"], "script": "LoginConverter"}]}
//
// "data" names text assets of the packaged resources; "script" names a converter registered with
// RegisterConverter that turns them into a reply. The game's own client does not consult it.
#include <any>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/json/JsonFields.h"
#include "engine/resources/TextAsset.h"
#include "vantic/resources/VanticSettingsAsset.h"

class ApiSetting : public Vantic::VanticSettingsAsset<ApiSetting> {
 public:
  static constexpr const char* kAssetName = "ApiSetting";

  /// Makes a canned reply from an option's text assets.
  class IConverter {
   public:
    virtual ~IConverter() = default;
    virtual std::string GetData(const std::vector<std::shared_ptr<engine::TextAsset>>& data, const std::any& param) = 0;
  };
  using ConverterFactory = std::function<std::unique_ptr<IConverter>()>;

  struct Option {
    int id = 0;
    std::string api;
    bool dummy = false;
    std::string desctiprion;
    std::vector<std::string> data;  // resource paths of text assets
    std::string script;             // name of a registered converter
    ENGINE_JSON_FIELDS(id, api, dummy, desctiprion, data, script)
  };

  std::vector<Option> options;
  /// The options by API name (rebuilt when the asset is loaded; the first option of a name wins).
  std::map<std::string, Option> optionDictionary;
  ENGINE_JSON_FIELDS(options)

  void OnLoaded() override;

  /// True when the asset exists and its option for `api` is marked dummy.
  static bool IsDummy(const std::string& api);
  /// The canned reply for `api`: the converter's result, else the text of the first data asset,
  /// else "" (also when there is no asset, no option or no data). A converter that fails is
  /// passed over.
  static std::string GetData(const std::string& api, const std::any& param = {});

  /// Makes converter class `name` available to options.
  static void RegisterConverter(const std::string& name, ConverterFactory factory);

 private:
  inline static std::map<std::string, ConverterFactory> converters_;
};
