#pragma once
// What a Dewlet in the sand can be, and the checked look-ups of its species data that the round
// makes (the master tables come from the server, so every look-up is guarded).
#include "game/collect/SandData.h"

class DewletDeffine {
 public:
  enum class DewletState {
    NOMAL = 0,    // in the sieve
    DROPING = 1,  // falling out, the animation runs
    DROPED = 2,   // lost
  };

  /// Rarity a round uses when the species is unknown to the master data.
  static constexpr int FallbackRare = 1;

  /// Rarity of species `charaId` from the cached master data. An unknown species (or no master
  /// data yet) logs an error and counts as FallbackRare.
  static int Rarity(int charaId);
  /// Durability range of the grains covering a Dewlet of this rarity (a rarity outside the
  /// table uses its nearest row, logged).
  static const DewletSandDurability& RarityDurability(int rarity) { return SandData::Durability(rarity); }
};
