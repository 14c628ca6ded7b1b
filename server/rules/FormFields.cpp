/*
 * Turns raw form text into checked values, so the endpoint rules work on numbers and never on
 * text. ParseIdList builds on ParseId, and both report malformed input as nullopt, which the
 * endpoints answer with BadRequest.
 */
#include "server/rules/FormFields.h"

#include <algorithm>

namespace server {

bool IsLowerHex(std::string_view s, size_t length) {
  if (s.size() != length) return false;
  return std::all_of(s.begin(), s.end(), [](char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'); });
}

// The client sends a GUID in hex; other clients may send any short opaque key.
bool IsRequestKey(std::string_view s) {
  if (s.empty() || s.size() > 64) return false;
  return std::all_of(s.begin(), s.end(), [](char c) {
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '-' || c == '_';
  });
}

std::optional<int> ParseId(const std::string* text) {
  // Nine digits reach at most 999999999, which fits a 32-bit int, so the sum below cannot
  // overflow.
  if (!text || text->empty() || text->size() > 9) return std::nullopt;
  // "0" is accepted but "07" is not, so each number has one spelling.
  if ((*text)[0] == '0' && text->size() > 1) return std::nullopt;
  int v = 0;
  for (char c : *text) {
    if (c < '0' || c > '9') return std::nullopt;
    v = v * 10 + (c - '0');
  }
  return v;
}

std::optional<std::vector<int>> ParseIdList(const FormData& form, size_t max_count) {
  std::vector<int> ids;
  for (size_t n = 1;; ++n) {
    const std::string* v = form.Find("chara_id" + std::to_string(n));
    // The first missing number ends the list; with no chara_id1 the result is an empty list, not
    // nullopt.
    if (!v) break;
    auto id = ParseId(v);
    if (!id || ids.size() >= max_count) return std::nullopt;
    ids.push_back(*id);
  }
  // Counts every field with the prefix to catch what the loop never reached: chara_id1 with
  // chara_id3 gives one id but two fields, and is refused.
  size_t listed = 0;
  for (const auto& [key, value] : form.fields())
    if (key.rfind("chara_id", 0) == 0) ++listed;
  if (listed != ids.size()) return std::nullopt;
  return ids;
}

}  // namespace server
