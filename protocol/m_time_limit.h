#pragma once
// Time limit of one rarity (stored by the client, used by no screen).
#include <string>

#include "engine/json/JsonFields.h"

struct m_time_limit {
  int rare = 0;  // key
  int time_limit = 0;
  std::string created_at;
  std::string updated_at;
  ENGINE_JSON_FIELDS(rare, time_limit, created_at, updated_at)
};
