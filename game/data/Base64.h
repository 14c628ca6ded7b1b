#pragma once
// Base64 text with the standard alphabet and '=' padding.
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

class Base64 {
 public:
  /// The text of `bytes` (padded to a multiple of four characters).
  static std::string Encode(std::span<const uint8_t> bytes);
  /// The bytes of `text`; white space is skipped. Nullopt when a character is outside the
  /// alphabet, padding is misplaced, or the length is not a multiple of four.
  static std::optional<std::vector<uint8_t>> Decode(std::string_view text);
};
