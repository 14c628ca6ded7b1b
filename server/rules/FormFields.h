#pragma once
// Readers of the form fields the endpoints share, strict about their shape: a field that does
// not read cleanly is a malformed request, never a best guess.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "server/FormData.h"

namespace server {

/// True when `s` is exactly `length` lowercase hex digits.
bool IsLowerHex(std::string_view s, size_t length);

/// True for a request key ("api_token"): 1 to 64 letters, digits, '-' or '_'.
bool IsRequestKey(std::string_view s);

/// A decimal id: digits only, no sign, no leading zeros, at most 9 digits; nullopt otherwise
/// (also for a missing field).
std::optional<int> ParseId(const std::string* text);

/// "chara_id1", "chara_id2", ... in order, at most `max_count`, with no gaps and no stray
/// "chara_id" fields; nullopt otherwise.
std::optional<std::vector<int>> ParseIdList(const FormData& form, size_t max_count);

}  // namespace server
