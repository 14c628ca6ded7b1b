#pragma once
// Sequence helpers.
#include <algorithm>
#include <array>
#include <random>
#include <vector>

#include <openssl/rand.h>

namespace Vantic::Extensions {

class LinqExtensions {
 public:
  /// Calls action for each element in order.
  template <class Seq, class F>
  static void Foreach(const Seq& seq, F&& action) {
    for (const auto& e : seq) action(e);
  }
  /// A random permutation of the elements (each gets a fresh 128-bit random key).
  template <class T>
  static std::vector<T> Shuffle(const std::vector<T>& seq) {
    std::vector<std::pair<std::array<unsigned char, 16>, size_t>> keys(seq.size());
    std::random_device fallback;  // only if the system's random source fails
    for (size_t i = 0; i < seq.size(); ++i) {
      if (RAND_bytes(keys[i].first.data(), 16) != 1)
        for (auto& b : keys[i].first) b = static_cast<unsigned char>(fallback());
      keys[i].second = i;
    }
    std::sort(keys.begin(), keys.end());
    std::vector<T> out;
    out.reserve(seq.size());
    for (auto& k : keys) out.push_back(seq[k.second]);
    return out;
  }
};

}  // namespace Vantic::Extensions
