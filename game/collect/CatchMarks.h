#pragma once
// After the server has counted a catch: which caught species are new to the player, and which
// crossed a description threshold with this catch. New species go to the "new" badge list;
// opened descriptions go to the description badge list and to the round's ResultData.
#include <vector>

#include "game/collect/ResultData.h"

class MasterData;
class UserData;

class CatchMarks {
 public:
  /// Goes through the caught ids in order (an id caught k times is looked at k times):
  ///  - c = the player's count after the round, k = the id's catches in this round;
  ///  - c == k: the player had none before: badged new, nothing else (a count below k, which a
///    consistent server never sends, is logged and treated the same);
  ///  - b = c - k before the round; with the rarity's thresholds t1 < t2: nothing when b >= t2,
  ///    else the threshold is t1 when b < t1 and t2 otherwise, and c reaching it opens a
  ///    description (badged, and the id appended to OpenFeatureDewlets).
  /// An id without a count, species or thresholds in the tables is logged and skipped.
  static void Apply(ResultData& data, const UserData& user, const MasterData& master);
  /// The same rule for any batch the server has just counted (the round's catch, or the Dewlets
  /// an advert recovered): marks the badges and returns the ids whose description opened, once
  /// per qualifying entry.
  static std::vector<int> Mark(const std::vector<int>& batch, const UserData& user, const MasterData& master);
};
