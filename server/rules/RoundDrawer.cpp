/*
 * Draws the species of a new round in two weighted steps, first how many and then which. Draw
 * guards the shared generator and hands it to the static DrawRound, which takes any generator, so
 * a fixed seed makes its draws repeatable.
 */
#include "server/rules/RoundDrawer.h"

#include <algorithm>

#include "server/Crypto.h"

namespace server {

RoundDrawer::RoundDrawer(uint64_t seed) {
  if (seed == 0) {
    std::string bytes = RandomBytes(sizeof seed);
    std::copy(bytes.begin(), bytes.end(), reinterpret_cast<char*>(&seed));
  }
  rng_.seed(seed);
}

std::vector<int> RoundDrawer::Draw(const MasterContent& master, const SpotInfo& spot, bool advert) {
  // Each draw changes the generator's state, so requests on different threads must take turns.
  std::lock_guard lock(mutex_);
  return DrawRound(master, spot, advert, rng_);
}

std::vector<int> RoundDrawer::DrawRound(const MasterContent& master, const SpotInfo& spot, bool advert,
                                        std::mt19937_64& rng) {
  const auto& table = master.stage_table();
  const auto& rarity = advert ? table.rarity_weights.advert : table.rarity_weights.normal;
  std::vector<double> weights;
  for (int id : spot.spawn) {
    const m_chara* c = master.FindChara(id);
    // An unknown species or a rarity outside the table gets weight 0 rather than being skipped, so
    // weights stay in step with spot.spawn, which pick indexes.
    weights.push_back(c && c->rare >= 1 && c->rare <= static_cast<int>(rarity.size())
                          ? rarity[static_cast<size_t>(c->rare - 1)]
                          : 0.0);
  }
  std::discrete_distribution<size_t> pick(weights.begin(), weights.end());
  std::discrete_distribution<size_t> count(table.count_weights.begin(), table.count_weights.end());
  // The distribution yields an index from 0, so the first count weight stands for one Dewlet.
  size_t n = count(rng) + 1;
  std::vector<int> ids;
  // Picks are independent, so a species can come up more than once in a round.
  for (size_t i = 0; i < n; ++i) ids.push_back(spot.spawn[pick(rng)]);
  return ids;
}

}  // namespace server
