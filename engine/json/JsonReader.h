#pragma once
// Fills a record from parsed JSON through its declared fields (see JsonFields.h).
// Keys match fields by exact name; unknown keys are ignored; a missing key or a null value leaves
// the field as it is. A value of the wrong type is never trusted: it is logged with the field's
// path and the field is left as it is. Nothing here throws on bad input.
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/json/JsonFields.h"

namespace engine {

/// Where the reader is inside the document, for warnings ("common.user_data.u_chara[2].rare").
class JsonPath {
 public:
  void PushKey(std::string_view key) { segments_.emplace_back(key); }
  void PushIndex(size_t index) {
    // Appended piece by piece: GCC 12 at -O3 misreports '"[" + std::string' as an overlapping copy.
    std::string s(1, '[');
    s += std::to_string(index);
    s += ']';
    segments_.push_back(std::move(s));
  }
  void Pop() { segments_.pop_back(); }
  /// The place as text: "field common.user_data.u_chara[2].rare", or "the top level".
  std::string ToString() const;
  /// Count of values rejected so far.
  int warnings() const { return warnings_; }
  /// Logs that the value here is not of the expected kind and is not used.
  void WarnWrongType(std::string_view expected, const nlohmann::json& got);
  /// Logs that the value here is a number outside the field's range and is not used.
  void WarnOutOfRange(std::string_view type);

 private:
  std::string_view Consequence() const;
  std::vector<std::string> segments_;
  int warnings_ = 0;
};

/// Name of a JSON value's kind for messages ("string", "array", ...).
std::string_view JsonKindName(const nlohmann::json& value);

namespace json_detail {

template <class T>
struct IsVector : std::false_type {};
template <class T, class A>
struct IsVector<std::vector<T, A>> : std::true_type {};

template <class T>
inline constexpr bool kDependentFalse = false;

}  // namespace json_detail

/// Reads `value` into `out`. Returns false (and logs) when the value does not fit; `out` is then
/// unchanged. Records are read in place: their fields absent from `value` keep what they hold.
template <class T>
bool ReadJsonValue(const nlohmann::json& value, T& out, JsonPath& path);

/// The visitor handed to a record's Fields: looks each key up in one JSON object.
class JsonReader {
 public:
  JsonReader(const nlohmann::json& object, JsonPath& path) : object_(object), path_(path) {}

  template <class T>
  void operator()(std::string_view key, T& member) {
    auto it = object_.find(key);
    if (it == object_.end() || it->is_null()) return;
    path_.PushKey(key);
    ReadJsonValue(*it, member, path_);
    path_.Pop();
  }

 private:
  const nlohmann::json& object_;
  JsonPath& path_;
};

template <class T>
bool ReadJsonValue(const nlohmann::json& value, T& out, JsonPath& path) {
  if constexpr (std::is_same_v<T, bool>) {
    if (!value.is_boolean()) return path.WarnWrongType("a boolean", value), false;
    out = value.get<bool>();
    return true;
  } else if constexpr (std::is_same_v<T, std::string>) {
    if (!value.is_string()) return path.WarnWrongType("a string", value), false;
    out = value.get_ref<const std::string&>();
    return true;
  } else if constexpr (std::is_enum_v<T>) {
    std::underlying_type_t<T> raw{};
    if (!ReadJsonValue(value, raw, path)) return false;
    out = static_cast<T>(raw);
    return true;
  } else if constexpr (std::is_integral_v<T>) {
    // Only whole JSON numbers, and only those the field can hold: a silently wrapped id is worse
    // than a default.
    if (!value.is_number_integer()) return path.WarnWrongType("an integer", value), false;
    if (value.is_number_unsigned()) {
      auto u = value.get<std::uint64_t>();
      if (u > static_cast<std::uint64_t>(std::numeric_limits<T>::max()))
        return path.WarnOutOfRange("integer"), false;
      out = static_cast<T>(u);
    } else {
      auto s = value.get<std::int64_t>();
      if constexpr (std::is_unsigned_v<T>) {
        if (s < 0 || static_cast<std::uint64_t>(s) > std::numeric_limits<T>::max())
          return path.WarnOutOfRange("integer"), false;
      } else {
        if (s < std::numeric_limits<T>::min() || s > std::numeric_limits<T>::max())
          return path.WarnOutOfRange("integer"), false;
      }
      out = static_cast<T>(s);
    }
    return true;
  } else if constexpr (std::is_floating_point_v<T>) {
    if (!value.is_number()) return path.WarnWrongType("a number", value), false;
    auto d = value.get<double>();
    if (!std::isfinite(d) || std::fabs(d) > static_cast<double>(std::numeric_limits<T>::max()))
      return path.WarnOutOfRange("floating-point"), false;
    out = static_cast<T>(d);
    return true;
  } else if constexpr (json_detail::IsVector<T>::value) {
    if (!value.is_array()) return path.WarnWrongType("an array", value), false;
    // A bad element is dropped rather than defaulted: a made-up 0 in a list of ids would name
    // something that does not exist.
    T items;
    items.reserve(value.size());
    for (size_t i = 0; i < value.size(); ++i) {
      typename T::value_type item{};
      path.PushIndex(i);
      bool ok = ReadJsonValue(value[i], item, path);
      path.Pop();
      if (ok) items.push_back(std::move(item));
    }
    out = std::move(items);
    return true;
  } else if constexpr (JsonRecord<T>) {
    if (!value.is_object()) return path.WarnWrongType("an object", value), false;
    JsonReader reader(value, path);
    VisitJsonFields(out, reader);
    return true;
  } else {
    static_assert(json_detail::kDependentFalse<T>,
                  "JSON fields must be bool, integers, floats, std::string, enums, std::vector, "
                  "or records declaring their fields (see engine/json/JsonFields.h)");
    return false;
  }
}

}  // namespace engine
