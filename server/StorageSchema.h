#pragma once
// The one description of the game's tables, and the one mapping between their columns and the
// storage's records, shared by the SQLite and the PostgreSQL storage. Each storage says only how
// its engine spells a type (SqlDialect) and how it reads a cell; the tables, their columns and
// the order a record's values come back in are written here once.
#include <cstdint>
#include <string>

#include "server/IdList.h"
#include "server/Storage.h"

namespace server {

/// How one database engine spells what the tables need.
struct SqlDialect {
  const char* int64;              // a 64-bit integer column
  const char* bytes;              // a byte-string column
  const char* player_key;         // players.player_id: an integer key the database assigns
  const char* reply_id;           // stored_replies.reply_id: the same, in the order rows are made
  const char* charas_options;     // after the charas table's closing parenthesis
  bool reply_key_index;           // the reply key's uniqueness as a separate index (else inline)
};

/// SQLite's spelling (rowid keys, a clustered charas table).
extern const SqlDialect kSqliteDialect;
/// PostgreSQL's spelling (identity and serial keys, BYTEA).
extern const SqlDialect kPostgresDialect;

/// The statements that create every table that is missing (players, charas, rounds,
/// stored_replies), in `dialect`.
std::string TablesSql(const SqlDialect& dialect);

// Column lists as string literals, so each storage's statement table (constant text) can splice
// them in: the columns of players that PlayerRecords holds, in the order ReadPlayerColumns reads
// them, and the columns of rounds, in the order ReadRoundColumns reads them.
#define DEWLETS_PLAYER_RECORD_COLUMNS \
  "spot1, spot2, spot3, spot4, stage_flag, fav1, fav2, fav3, fav4, fav5, ad_until, ad_day, ad_count"
#define DEWLETS_ROUND_COLUMNS "stage_id, spot_id, chara_ids, reported, caught, recovered, opened_at"

/// Fills `rec`'s flags, slots and advert state from one row of kPlayerRecordColumns;
/// `int_at(i)` and `text_at(i)` read the row's i-th cell.
template <class IntAt, class TextAt>
void ReadPlayerColumns(const IntAt& int_at, const TextAt& text_at, PlayerRecords& rec) {
  auto i32 = [&](int i) { return static_cast<int>(int_at(i)); };
  rec.spot = {int_at(0) != 0, int_at(1) != 0, int_at(2) != 0, int_at(3) != 0, int_at(4) != 0};
  rec.favorite = {i32(5), i32(6), i32(7), i32(8), i32(9)};
  rec.ad_until = int_at(10);
  rec.ad_day = text_at(11);
  rec.ad_count = i32(12);
}

/// One row of kRoundColumns as a round.
template <class IntAt, class TextAt>
RoundRow ReadRoundColumns(const IntAt& int_at, const TextAt& text_at) {
  RoundRow r;
  r.stage_id = static_cast<int>(int_at(0));
  r.spot_id = static_cast<int>(int_at(1));
  r.chara_ids = SplitIds(text_at(2));
  r.reported = int_at(3) != 0;
  r.caught = SplitIds(text_at(4));
  r.recovered = int_at(5) != 0;
  r.opened_at = int_at(6);
  return r;
}

/// One row of (chara_id, chara_count) as a species count.
inline CharaCount ReadCharaColumns(int64_t chara_id, int64_t chara_count) {
  return {static_cast<int>(chara_id), static_cast<int>(chara_count), false};
}

}  // namespace server
