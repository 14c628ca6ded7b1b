#pragma once
// The declarations of runtime-value keys: each key's id, name, type and description, so that
// designers can name a value (in a label text, for example) instead of holding a fixed one.
// Loaded from the settings asset "_Vantic/RuntimeValueSetting.json":
//
//   { "values": [ { "id": 1, "name": "Score", "type": 0, "description": "..." } ] }
//
// Two built-in keys always exist before the project's own: -1 "Device" and -2 "Version".
// The static look-ups search the built-in keys first; reaching the project's keys needs the
// settings asset, so a missing asset throws VanticException there.
#include <optional>
#include <string>
#include <vector>

#include "engine/json/JsonFields.h"
#include "vantic/resources/VanticSettingsAsset.h"

namespace Vantic {

struct RuntimeValueSetting : VanticSettingsAsset<RuntimeValueSetting> {
  static constexpr const char* kAssetName = "RuntimeValueSetting";

  enum class ValueType { Int = 0, Float = 1, String = 2, Bool = 3, Enum = 4, Object = 5 };

  struct ValueData {
    int id = 0;
    std::string name;
    ValueType type = ValueType::Int;
    std::string description;
    /// The names of an Enum value.
    std::vector<std::string> enumList;
    ENGINE_JSON_FIELDS(id, name, type, description, enumList)
  };

  /// The built-in keys: "Device" (-1, the platform: "PC", "ANDROID", "IOS") and "Version" (-2).
  static const std::vector<ValueData>& builtInValues();

  /// The project's keys, in declaration order.
  std::vector<ValueData> values;
  ENGINE_JSON_FIELDS(values)

  /// The entry with this id (built-in first), or nullptr.
  static const ValueData* Find(int id);
  /// The entry with exactly this name (built-in first), or nullptr.
  static const ValueData* Find(const std::string& name);
  static bool Contains(const std::string& name) { return Find(name) != nullptr; }
  /// The id of a name, 0 when there is none.
  static int Convert(const std::string& name);
  /// The name of an id, nothing when there is none.
  static std::optional<std::string> Convert(int id);
  /// Ids of the project's keys (not the built-in ones) whose type is in `types`, in declaration
  /// order; an empty list takes every key.
  static std::vector<int> GetTypeKeys(const std::vector<ValueType>& types);
};

}  // namespace Vantic
