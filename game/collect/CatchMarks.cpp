/*
 * Compares a player's counts after a batch of catches with the counts before it, which are worked
 * out by subtraction. Mark does the comparison and writes the badges through PrefsData; Apply runs
 * it on a round's catch and copies the opened ids into the ResultData. The user counts must
 * therefore already include the batch.
 */
#include "game/collect/CatchMarks.h"

#include <algorithm>

#include "engine/core/Debug.h"
#include "game/data/MasterData.h"
#include "game/data/PrefsData.h"
#include "game/data/UserData.h"

void CatchMarks::Apply(ResultData& data, const UserData& user, const MasterData& master) {
  for (int id : Mark(data.ObtainDewlets(), user, master)) data.AddOpenFeatureDewlet(id);
}

std::vector<int> CatchMarks::Mark(const std::vector<int>& caught, const UserData& user, const MasterData& master) {
  std::vector<int> opened;
  for (int id : caught) {
    // Counts the id over the whole batch, so its repeated entries all see the same k and reach the
    // same verdict.
    const int k = static_cast<int>(std::count(caught.begin(), caught.end(), id));
    auto owned = user.userCharas().find(id);
    if (owned == user.userCharas().end()) {
      engine::Debug::LogErrorFormat("配列外参照です (no count for caught species {})", id);
      continue;
    }
    const int c = owned->second.chara_count;
    if (c < k)  // the server counted fewer than were caught: treat the species as new
      engine::Debug::LogWarningFormat("species {}: count {} is below the {} caught", id, c, k);
    if (c <= k) {
      PrefsData::AddNewDewletUserData(id);
      continue;
    }
    auto chara = master.masterCharas().find(id);
    if (chara == master.masterCharas().end()) {
      engine::Debug::LogErrorFormat("配列外参照です (species {} is not in the master data)", id);
      continue;
    }
    auto target = master.masterTargetValues().find(chara->second.rare);
    if (target == master.masterTargetValues().end()) {
      engine::Debug::LogErrorFormat("配列外参照です (no thresholds for rarity {})", chara->second.rare);
      continue;
    }
    const int before = c - k;
    const auto& t = target->second;
    if (before >= t.target_value2) continue;
    // With thresholds 5 and 10, c = 6 and k = 2 give before = 4, so the threshold is 5 and the
    // description opens. A jump from 4 to 11 is also tested against 5 alone.
    const int threshold = before < t.target_value1 ? t.target_value1 : t.target_value2;
    if (c >= threshold) {
      PrefsData::AddFeatureDewletUserData(id);
      opened.push_back(id);
    }
  }
  return opened;
}
