/*
 * Derives what a player may do from the species they own, and compares the id lists of rounds.
 * UpdateUnlocks writes the flags that SpotOpen later reads, so it has to run after new catches are
 * stored. The list helpers count repeats, because a round can hold the same species twice.
 */
#include "server/rules/Progress.h"

#include <algorithm>
#include <map>

namespace server {

bool SpotOpen(const MasterContent& master, const SpotInfo& spot, const PlayerRecords& rec) {
  if (spot.unlock == kUnlockOwned) {
    const bool flags[] = {rec.spot.spot1, rec.spot.spot2, rec.spot.spot3, rec.spot.spot4};
    // The range test comes first because the id indexes the four flags; a spot of this kind with
    // another id stays closed.
    return spot.spot_id >= 1 && spot.spot_id <= 4 && flags[spot.spot_id - 1];
  }
  // Worked out from the current records, not from stage_flag: with 40 species in the content, 39
  // owned are enough.
  if (spot.unlock == kUnlockAllButOne) return static_cast<int>(rec.charas.size()) >= master.species_count() - 1;
  return true;
}

void UpdateUnlocks(const MasterContent& master, StorageTx& tx, int64_t player, PlayerRecords& rec) {
  // Flags only ever open: a spot once reached stays open even if the content's thresholds move.
  int owned = static_cast<int>(rec.charas.size());
  SpotFlags s = rec.spot;
  // These point into the copy, so rec.spot keeps the old flags for the comparison that decides
  // whether to save.
  bool* flags[] = {&s.spot1, &s.spot2, &s.spot3, &s.spot4};
  for (const auto& stage : master.stage_table().stages)
    for (const auto& spot : stage.spots) {
      if (spot.unlock == kUnlockOwned && spot.spot_id >= 1 && spot.spot_id <= 4 && owned >= spot.unlock_owned)
        *flags[spot.spot_id - 1] = true;
      if (spot.unlock == kUnlockAllButOne && owned >= master.species_count() - 1) s.stage_flag = true;
    }
  if (s != rec.spot) {
    tx.SaveSpot(player, s);
    rec.spot = s;
  }
}

bool IsSubMultiset(const std::vector<int>& part, const std::vector<int>& whole) {
  std::map<int, int> left;
  for (int id : whole) ++left[id];
  for (int id : part)
    if (--left[id] < 0) return false;
  return true;
}

std::vector<int> Remaining(const std::vector<int>& whole, const std::vector<int>& taken) {
  std::vector<int> rest = whole;
  for (int id : taken) {
    auto it = std::find(rest.begin(), rest.end(), id);
    // Erases one copy only: 4, 4, 7 without 4 leaves 4, 7. An id that is not there is skipped.
    if (it != rest.end()) rest.erase(it);
  }
  return rest;
}

}  // namespace server
