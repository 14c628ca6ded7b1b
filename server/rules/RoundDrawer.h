#pragma once
// The draws of new rounds: which Dewlets hide at a spot, by rarity weight, from one seeded source
// shared by every request.
#include <cstdint>
#include <mutex>
#include <random>
#include <vector>

#include "server/MasterContent.h"

namespace server {

class RoundDrawer {
 public:
  /// Draws from `seed`; 0 seeds from the system's random source.
  explicit RoundDrawer(uint64_t seed);

  /// The Dewlets of a new round at `spot` (safe from any thread).
  std::vector<int> Draw(const MasterContent& master, const SpotInfo& spot, bool advert);

  /// Draws the Dewlets of a new round at `spot`: one to three, each by its rarity's weight
  /// (the advert weights while an advert period runs).
  static std::vector<int> DrawRound(const MasterContent& master, const SpotInfo& spot, bool advert,
                                    std::mt19937_64& rng);

 private:
  std::mutex mutex_;
  std::mt19937_64 rng_;
};

}  // namespace server
