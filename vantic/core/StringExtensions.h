#pragma once
// String helpers: case conversions and argument parsing.
#include <charconv>
#include <sstream>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/core/Debug.h"

namespace Vantic::Extensions {

class StringExtensions {
 public:
  /// True for an empty string.
  static bool IsNullOrEmpty(std::string_view s) { return s.empty(); }
  /// Every backslash becomes a slash.
  static std::string ConvertSeparatorToSlash(std::string s);
  /// user_id → userId. Strings of one character or without a lower-case letter stay as they are;
  /// the part before the first lower-case letter is kept.
  static std::string ConvertSnakeCaseToCamelCase(const std::string& s);
  /// userId → UserId: the first lower-case letter is upper-cased (a single character is upper-cased).
  static std::string ConvertCamelCaseToPascalCase(const std::string& s);
  /// user_id → UserId.
  static std::string ConvertSnakelCaseToPascalCase(const std::string& s) {
    return ConvertCamelCaseToPascalCase(ConvertSnakeCaseToCamelCase(s));
  }

  /// args[index] converted to T; T's default when out of range, empty or not convertible (the
  /// last one logs "Arg parse error. (arg{index} = {text})").
  template <class T>
  static T Parse(const std::vector<std::string>& args, unsigned index) {
    if (index >= args.size() || args[index].empty()) return T{};
    const std::string& text = args[index];
    T value{};
    bool ok = false;
    if constexpr (std::is_same_v<T, std::string>) {
      return text;
    } else if constexpr (std::is_same_v<T, bool>) {
      if (text == "True" || text == "true") { value = true; ok = true; }
      else if (text == "False" || text == "false") { value = false; ok = true; }
    } else if constexpr (std::is_integral_v<T>) {
      auto [p, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
      ok = ec == std::errc() && p == text.data() + text.size();
    } else {
      std::istringstream in(text);
      in.imbue(std::locale::classic());
      in >> value;
      ok = !in.fail() && in.peek() == std::char_traits<char>::eof();
    }
    if (!ok) {
      engine::Debug::LogErrorFormat("Arg parse error. (arg{} = {})", index, text);
      return T{};
    }
    return value;
  }
};

}  // namespace Vantic::Extensions
