/*
 * Converts id lists to comma-joined text and back; SplitIds rejects the whole text when one entry
 * is bad.
 */
#include "server/IdList.h"

#include <charconv>

namespace server {

std::string JoinIds(const std::vector<int>& ids) {
  std::string s;
  for (int id : ids) {
    if (!s.empty()) s += ',';
    s += std::to_string(id);
  }
  return s;
}

std::vector<int> SplitIds(std::string_view s) {
  // Our own column, but still read defensively.
  std::vector<int> ids;
  while (!s.empty()) {
    size_t comma = s.find(',');
    std::string_view part = s.substr(0, comma);
    int v = 0;
    auto [ptr, ec] = std::from_chars(part.data(), part.data() + part.size(), v);
    // from_chars stops at the first non-digit, so "4x" reads 4 but leaves ptr short of the end.
    if (ec != std::errc() || ptr != part.data() + part.size()) return {};
    ids.push_back(v);
    if (comma == std::string_view::npos) break;
    s.remove_prefix(comma + 1);
  }
  return ids;
}

}  // namespace server
