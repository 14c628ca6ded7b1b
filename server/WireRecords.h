#pragma once
// The one mapping from the server's stored records (StorageRows.h) to the reply's JSON records
// (protocol/).
#include "protocol/u_chara.h"
#include "protocol/u_favorite.h"
#include "protocol/u_spot.h"
#include "server/StorageRows.h"

namespace server {

/// The reply record of a species count.
inline u_chara ToWire(const CharaCount& c) { return {c.chara_id, c.chara_count, c.hint_flag}; }
/// The reply record of the spot flags.
inline u_spot ToWire(const SpotFlags& s) { return {s.spot1, s.spot2, s.spot3, s.spot4, s.stage_flag}; }
/// The reply record of the favourite slots.
inline u_favorite ToWire(const FavoriteSlots& f) {
  return {f.chara_id1, f.chara_id2, f.chara_id3, f.chara_id4, f.chara_id5};
}

}  // namespace server
