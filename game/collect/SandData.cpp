/*
 * Sends both rarity lookups through one checked index, so a bad rarity cannot read past a table.
 */
#include "game/collect/SandData.h"

#include <algorithm>

#include "engine/core/Debug.h"
#include "engine/core/Random.h"

int SandData::TableRarity(int rarity) {
  // Taken from rareToSandNum but used for rarityDurability too, so both tables need the same
  // number of rows. Rarity 7 gives row 5.
  const int last = static_cast<int>(rareToSandNum.size()) - 1;
  if (rarity >= 0 && rarity <= last) return rarity;
  engine::Debug::LogWarningFormat("配列外参照です (rarity {})", rarity);
  return std::clamp(rarity, 0, last);
}

int SandData::ExtraSandNum(int rarity) { return rareToSandNum[static_cast<size_t>(TableRarity(rarity))]; }

const DewletSandDurability& SandData::Durability(int rarity) {
  return rarityDurability[static_cast<size_t>(TableRarity(rarity))];
}

int SandData::RandomDrag() { return engine::Random::Range(minDrag, maxDrag); }
