#pragma once
// How a player's collection opens the game: which spots a player may search, and the flags that
// open as the collection grows.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "server/MasterContent.h"
#include "server/Storage.h"

namespace server {

/// True when `spot` is open for a player with these records.
bool SpotOpen(const MasterContent& master, const SpotInfo& spot, const PlayerRecords& rec);

/// Opens (never closes) the spot and stage flags the player's collection has reached, storing
/// them and updating `rec` when any changed.
void UpdateUnlocks(const MasterContent& master, StorageTx& tx, int64_t player, PlayerRecords& rec);

/// The most Dewlets a round holds: a catch report or a recovery names at most this many.
inline constexpr size_t kMaxRoundSize = 3;

/// True when the round was opened longer ago than a round may be reported on.
inline bool RoundExpired(const RoundRow& round, int64_t now, int64_t lifetimeSeconds) {
  return now - round.opened_at > lifetimeSeconds;
}

/// True when every element of `part` is in `whole`, counting repeats.
bool IsSubMultiset(const std::vector<int>& part, const std::vector<int>& whole);

/// `whole` without one of each element of `taken` (repeats count).
std::vector<int> Remaining(const std::vector<int>& whole, const std::vector<int>& taken);

}  // namespace server
