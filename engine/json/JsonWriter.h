#pragma once
// Writes a record to JSON through its declared fields (see JsonFields.h), the inverse of
// JsonReader: every declared field becomes a key of the same name.
#include <string>
#include <string_view>
#include <type_traits>

#include <nlohmann/json.hpp>

#include "engine/json/JsonFields.h"
#include "engine/json/JsonReader.h"

namespace engine {

/// The JSON value of one field.
template <class T>
nlohmann::json WriteJsonValue(const T& value);

/// The visitor handed to a record's Fields: sets one key per field on a JSON object.
class JsonWriter {
 public:
  explicit JsonWriter(nlohmann::json& object) : object_(object) {}

  template <class T>
  void operator()(std::string_view key, const T& member) {
    object_[std::string(key)] = WriteJsonValue(member);
  }

 private:
  nlohmann::json& object_;
};

template <class T>
nlohmann::json WriteJsonValue(const T& value) {
  if constexpr (std::is_same_v<T, bool> || std::is_same_v<T, std::string>) {
    return value;
  } else if constexpr (std::is_enum_v<T>) {
    return static_cast<std::underlying_type_t<T>>(value);
  } else if constexpr (std::is_arithmetic_v<T>) {
    return value;
  } else if constexpr (json_detail::IsVector<T>::value) {
    nlohmann::json array = nlohmann::json::array();
    for (const auto& item : value) array.push_back(WriteJsonValue<typename T::value_type>(item));
    return array;
  } else if constexpr (JsonRecord<T>) {
    nlohmann::json object = nlohmann::json::object();
    JsonWriter writer(object);
    // Fields is declared once for both directions; the writer only reads the members.
    VisitJsonFields(const_cast<T&>(value), writer);
    return object;
  } else {
    static_assert(json_detail::kDependentFalse<T>,
                  "JSON fields must be bool, integers, floats, std::string, enums, std::vector, "
                  "or records declaring their fields (see engine/json/JsonFields.h)");
    return {};
  }
}

}  // namespace engine
