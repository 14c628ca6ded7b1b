#pragma once
// Plain records to and from JSON text: the way replies, settings and saved data are read.
//
//   struct u_ad { std::string ad_time; int ad_count = 0; ENGINE_JSON_FIELDS(ad_time, ad_count) };
//
//   if (auto ad = engine::JsonUtility::FromJson<u_ad>(body)) use(*ad);   // nullopt: not JSON
//   engine::JsonUtility::FromJsonOverwrite(body, existing);               // absent keys kept
//   std::string text = engine::JsonUtility::ToJson(existing);
//
// Outside text is never trusted: text that is not JSON, or not the expected kind at the top
// level, is logged and reported to the caller; a field of the wrong type is logged and left as
// it was. None of these functions throws on bad input.
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "engine/json/JsonFields.h"
#include "engine/json/JsonReader.h"
#include "engine/json/JsonWriter.h"

namespace engine {

class JsonUtility {
 public:
  /// Parses JSON text; logs a warning with the failing byte offset and returns nullopt when the
  /// text is not JSON.
  static std::optional<nlohmann::json> Parse(std::string_view text);

  /// A fresh T (default field values) filled from `text`; nullopt when the text is not JSON or
  /// its top level is not the kind T needs (an object for a record).
  template <class T>
  static std::optional<T> FromJson(std::string_view text) {
    auto doc = Parse(text);
    if (!doc) return std::nullopt;
    return FromJsonValue<T>(*doc);
  }

  /// A fresh T filled from an already parsed value; nullopt when the value is the wrong kind.
  template <class T>
  static std::optional<T> FromJsonValue(const nlohmann::json& value) {
    T out{};
    if (!ReadTop(value, out)) return std::nullopt;
    return out;
  }

  /// Overwrites the fields of `record` that `text` names; every other field keeps its value.
  /// Returns false (record untouched) when the text is not JSON or not the kind T needs.
  template <class T>
  static bool FromJsonOverwrite(std::string_view text, T& record) {
    auto doc = Parse(text);
    if (!doc) return false;
    return FromJsonValueOverwrite(*doc, record);
  }

  /// FromJsonOverwrite from an already parsed value.
  template <class T>
  static bool FromJsonValueOverwrite(const nlohmann::json& value, T& record) {
    return ReadTop(value, record);
  }

  /// The record as a JSON value, every declared field present.
  template <class T>
  static nlohmann::json ToJsonValue(const T& record) {
    return WriteJsonValue(record);
  }

  /// The record as JSON text (compact, or indented by two spaces when `pretty`).
  template <class T>
  static std::string ToJson(const T& record, bool pretty = false) {
    return Dump(ToJsonValue(record), pretty);
  }

  /// JSON text of a value; invalid UTF-8 in strings is replaced rather than thrown on.
  static std::string Dump(const nlohmann::json& value, bool pretty = false);

 private:
  template <class T>
  static bool ReadTop(const nlohmann::json& value, T& out) {
    // The top level must be the right kind; a mismatch there means the whole text is not what
    // the caller asked for, so it is a failure rather than a defaulted record.
    JsonPath path;
    if constexpr (JsonRecord<T>) {
      if (!value.is_object()) return path.WarnWrongType("an object", value), false;
    }
    return ReadJsonValue(value, out, path);
  }
};

}  // namespace engine
