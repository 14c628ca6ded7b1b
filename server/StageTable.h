#pragma once
// Stages, their spots and spawn tables: the server-only part of the master content
// (server/data/stages.json). The client knows stages and spots from its own screens; only the
// server decides what hides where.
#include <string>
#include <vector>

#include "engine/json/JsonFields.h"

namespace server {

/// How a spot opens for a player.
inline constexpr const char* kUnlockAlways = "always";       // open from the start
inline constexpr const char* kUnlockOwned = "owned";         // opens at `unlock_owned` owned species (a u_spot flag)
inline constexpr const char* kUnlockAllButOne = "all_but_one";  // opens when the player owns every species but one

struct SpotInfo {
  int spot_id = 0;
  std::string name;
  std::string unlock = kUnlockAlways;
  int unlock_owned = 0;
  std::vector<int> spawn;  // species that may hide here; each drawn by its rarity's weight
  ENGINE_JSON_FIELDS(spot_id, name, unlock, unlock_owned, spawn)
};

struct StageInfo {
  int stage_id = 0;
  std::string name;
  bool special = false;  // the stage whose spots open one by one
  std::vector<SpotInfo> spots;
  ENGINE_JSON_FIELDS(stage_id, name, special, spots)
};

struct RarityWeights {
  std::vector<int> normal;  // weight of rarity 1..5 outside an advert period
  std::vector<int> advert;  // weight of rarity 1..5 while the player's advert period runs
  ENGINE_JSON_FIELDS(normal, advert)
};

struct StageTable {
  RarityWeights rarity_weights;
  std::vector<int> count_weights;  // weight of a round hiding 1, 2 or 3 Dewlets
  std::vector<StageInfo> stages;
  ENGINE_JSON_FIELDS(rarity_weights, count_weights, stages)
};

}  // namespace server
