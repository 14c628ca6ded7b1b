/*
 * Turns JSON text into a parsed value and back, and words the warnings raised while a record is
 * filled. Parse converts library exceptions into a logged warning and an empty optional. For
 * values that do not fit, the path object counts the rejection, then builds one log line from its
 * segments, the kind found and the consequence.
 */
#include "engine/json/JsonUtility.h"

#include "engine/core/Debug.h"

namespace engine {

std::string JsonPath::ToString() const {
  if (segments_.empty()) return "the top level";
  std::string s;
  for (const auto& seg : segments_) {
    // Index segments attach without a dot: "u_chara", "[2]", "rare" give "u_chara[2].rare".
    if (!s.empty() && seg.front() != '[') s += '.';
    s += seg;
  }
  return "field " + s;
}

// Only the last segment decides: a path ending in "[2]" loses that element, while "[2].rare" keeps
// the element and its field's old value.
std::string_view JsonPath::Consequence() const {
  // Array readers drop a bad element; a field keeps its value.
  bool element = !segments_.empty() && segments_.back().front() == '[';
  return element ? "the element is dropped" : "it is left unchanged";
}

void JsonPath::WarnWrongType(std::string_view expected, const nlohmann::json& got) {
  ++warnings_;
  // The value itself is not echoed: it is outside input and may be long or private.
  Debug::LogWarningFormat("JSON: {} should be {} but is {}; {}", ToString(), expected, JsonKindName(got),
                          Consequence());
}

void JsonPath::WarnOutOfRange(std::string_view type) {
  ++warnings_;
  Debug::LogWarningFormat("JSON: {} holds a number outside the range of its {} type; {}", ToString(), type,
                          Consequence());
}

std::string_view JsonKindName(const nlohmann::json& value) {
  switch (value.type()) {
    case nlohmann::json::value_t::null: return "null";
    case nlohmann::json::value_t::object: return "an object";
    case nlohmann::json::value_t::array: return "an array";
    case nlohmann::json::value_t::string: return "a string";
    case nlohmann::json::value_t::boolean: return "a boolean";
    case nlohmann::json::value_t::number_integer:
    case nlohmann::json::value_t::number_unsigned: return "an integer";
    // 1.0 also lands here, since the parser stores any number written with a fraction or exponent
    // as a float; integer fields therefore reject it.
    case nlohmann::json::value_t::number_float: return "a fractional number";
    case nlohmann::json::value_t::binary: return "binary data";
    case nlohmann::json::value_t::discarded: return "nothing";
  }
  return "unknown";
}

std::optional<nlohmann::json> JsonUtility::Parse(std::string_view text) {
  try {
    return nlohmann::json::parse(text.begin(), text.end());
  } catch (const nlohmann::json::parse_error& e) {
    // Only the offset: the library's message quotes the offending text, which is outside input.
    Debug::LogWarningFormat("JSON: text of {} bytes is not valid JSON (error at byte {})", text.size(), e.byte);
  } catch (const nlohmann::json::exception& e) {
    // Reached by failures other than syntax, such as 1e999 overflowing a double. parse_error
    // derives from this type, so its handler must come first.
    Debug::LogWarningFormat("JSON: text of {} bytes could not be read (error {})", text.size(), e.id);
  }
  return std::nullopt;
}

std::string JsonUtility::Dump(const nlohmann::json& value, bool pretty) {
  return value.dump(pretty ? 2 : -1, ' ', false, nlohmann::json::error_handler_t::replace);
}

}  // namespace engine
