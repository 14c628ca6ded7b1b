#pragma once
// Seeded random numbers for the asset generators. Our own generator (SplitMix64) rather than
// <random> distributions, whose results differ between standard libraries: the same seed must give
// byte-identical assets everywhere.
#include <cstdint>
#include <string_view>

namespace tools {

class Rng {
 public:
  explicit Rng(uint64_t seed) : state_(seed) {}

  // The next raw 64-bit value.
  uint64_t Next() {
    uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
  }
  // Uniform double in [0, 1).
  double Unit() { return static_cast<double>(Next() >> 11) * (1.0 / 9007199254740992.0); }
  // Uniform double in [lo, hi).
  double Range(double lo, double hi) { return lo + (hi - lo) * Unit(); }
  // Uniform integer in [lo, hi] (inclusive).
  int Int(int lo, int hi) {
    return lo + static_cast<int>(Next() % static_cast<uint64_t>(hi - lo + 1));
  }
  // True with probability p.
  bool Chance(double p) { return Unit() < p; }

 private:
  uint64_t state_;
};

// A stable 64-bit hash (FNV-1a) of a name, so every asset draws from its own stream no matter in
// which order or on which thread the assets are made.
inline uint64_t HashName(std::string_view name, uint64_t seed) {
  uint64_t h = 0xCBF29CE484222325ull ^ (seed * 0x9E3779B97F4A7C15ull);
  for (unsigned char c : name) {
    h ^= c;
    h *= 0x100000001B3ull;
  }
  return h;
}

}  // namespace tools
