#pragma once
// Description-unlock thresholds of one rarity.
#include <string>

#include "engine/json/JsonFields.h"

struct m_target_value {
  int rare = 0;           // key
  int target_value1 = 0;  // owned count that reveals statement2
  int target_value2 = 0;  // owned count that reveals statement3
  std::string created_at;
  std::string updated_at;
  ENGINE_JSON_FIELDS(rare, target_value1, target_value2, created_at, updated_at)
};
