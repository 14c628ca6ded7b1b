#pragma once
// A JSON settings file (.json) from the packaged resources or a bundle. The text is kept as
// loaded and parsed on first use; text that is not JSON logs a warning once and reads as null.
// Records are filled by field name through engine::JsonUtility:
//
//   auto asset = Resources::Load<JsonAsset>("_Vantic/SoundSetting");
//   if (asset) if (auto s = asset->As<SoundSetting>()) use(*s);
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "engine/json/JsonUtility.h"

namespace engine {

class JsonAsset {
 public:
  JsonAsset(std::string name, std::string text);
  /// Where the asset came from (resource path or bundle entry).
  const std::string& name() const { return name_; }
  /// The text as stored (a leading byte-order mark removed).
  const std::string& text() const { return text_; }
  /// The parsed document, or nullptr when the text is not JSON (warned about once).
  const nlohmann::json* data() const;
  /// A fresh record filled from the document; nullopt when it is not JSON or not an object.
  template <class T>
  std::optional<T> As() const {
    const nlohmann::json* d = data();
    if (!d) return std::nullopt;
    return JsonUtility::FromJsonValue<T>(*d);
  }
  /// Overwrites the fields of `record` that the document names; false when it cannot.
  template <class T>
  bool Overwrite(T& record) const {
    const nlohmann::json* d = data();
    return d && JsonUtility::FromJsonValueOverwrite(*d, record);
  }

 private:
  std::string name_;
  std::string text_;
  mutable std::optional<nlohmann::json> parsed_;
  mutable bool tried_ = false;
};

}  // namespace engine
