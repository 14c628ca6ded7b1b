#pragma once
// The game's seeded random numbers (xoshiro128** generator).
#include <cstdint>

namespace engine {

class Random {
 public:
  /// Restarts the sequence from a seed.
  static void InitState(uint32_t seed);
  /// Integer in [minInclusive, maxExclusive); returns min when the range is empty.
  static int Range(int minInclusive, int maxExclusive);
  /// Float in [minInclusive, maxInclusive].
  static float Range(float minInclusive, float maxInclusive);
  /// Float in [0, 1].
  static float value();
  /// Next raw 32 bits.
  static uint32_t NextUInt();

 private:
  inline static uint32_t s_[4] = {1, 2, 3, 4};
};

}  // namespace engine
