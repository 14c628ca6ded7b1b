#pragma once
// The text form both storages keep species-id lists in: decimal ids joined by commas ("3,3,41").
#include <string>
#include <string_view>
#include <vector>

namespace server {

/// "3,3,41" for {3, 3, 41}; "" for none.
std::string JoinIds(const std::vector<int>& ids);
/// The ids of a joined list; a damaged value yields no ids rather than junk.
std::vector<int> SplitIds(std::string_view s);

}  // namespace server
