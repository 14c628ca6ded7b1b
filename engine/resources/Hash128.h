#pragma once
// A 128-bit version hash of an asset bundle, written as 32 lower-case hexadecimal digits.
// The all-zero hash means "no version" (no manifest, or an unknown bundle).
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

struct Hash128 {
  std::array<uint8_t, 16> bytes{};

  /// Parses exactly 32 hexadecimal digits (either case); nullopt otherwise.
  static std::optional<Hash128> Parse(std::string_view hex);
  /// 32 lower-case hexadecimal digits.
  std::string ToString() const;
  /// False for the all-zero hash.
  bool isValid() const;
  bool operator==(const Hash128&) const = default;
};

}  // namespace engine
