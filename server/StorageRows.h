#pragma once
// The server's own record types for what it stores: a player's counts, spot flags and favourite
// slots. They are not the reply's JSON records (protocol/u_*.h): the database schema and the
// stored reply layout follow these, and WireRecords.h maps them to the reply once, so a change
// to the wire format does not reach the tables (and a new column does not reach the client).
namespace server {

/// How many of one species a player has collected.
struct CharaCount {
  int chara_id = 0;
  int chara_count = 0;     // collected in total, repeats counted
  bool hint_flag = false;  // the reply's hint mark; the stored reply layout keeps a byte for it
  bool operator==(const CharaCount&) const = default;
};

/// The special stage's spot flags, opened as the collection grows.
struct SpotFlags {
  bool spot1 = false;
  bool spot2 = false;
  bool spot3 = false;
  bool spot4 = false;
  bool stage_flag = false;
  bool operator==(const SpotFlags&) const = default;
};

/// The five favourite slots; 0 is an empty slot.
struct FavoriteSlots {
  int chara_id1 = 0;
  int chara_id2 = 0;
  int chara_id3 = 0;
  int chara_id4 = 0;
  int chara_id5 = 0;
  bool operator==(const FavoriteSlots&) const = default;
};

}  // namespace server
