/*
 * Case and separator conversions that work byte by byte and treat just ASCII a to z as letters,
 * whatever the locale, so the bytes of multi-byte UTF-8 characters pass through unchanged.
 */
#include "vantic/core/StringExtensions.h"

#include <algorithm>

namespace Vantic::Extensions {

namespace {
bool IsLower(char c) { return c >= 'a' && c <= 'z'; }
char Upper(char c) { return IsLower(c) ? static_cast<char>(c - 'a' + 'A') : c; }
}  // namespace

std::string StringExtensions::ConvertSeparatorToSlash(std::string s) {
  std::replace(s.begin(), s.end(), '\\', '/');
  return s;
}

std::string StringExtensions::ConvertSnakeCaseToCamelCase(const std::string& s) {
  if (s.size() <= 1) return s;
  auto first = std::find_if(s.begin(), s.end(), IsLower);
  if (first == s.end()) return s;
  std::string out(s.begin(), first);
  for (auto it = first; it != s.end(); ++it) {
    // An underscore is dropped when a lower-case letter follows it directly: user_id gives userId,
    // a__b gives a_B, and user_1 or a trailing underscore stays as it is.
    if (*it == '_' && it + 1 != s.end() && IsLower(*(it + 1))) {
      out += Upper(*(it + 1));
      ++it;
    } else {
      out += *it;
    }
  }
  return out;
}

std::string StringExtensions::ConvertCamelCaseToPascalCase(const std::string& s) {
  if (s.empty()) return s;
  std::string out = s;
  if (s.size() == 1) {
    out[0] = Upper(out[0]);
    return out;
  }
  auto it = std::find_if(out.begin(), out.end(), IsLower);
  if (it != out.end()) *it = Upper(*it);
  return out;
}

}  // namespace Vantic::Extensions
