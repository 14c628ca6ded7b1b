#pragma once
// One line a Dewlet speaks in the Home aquarium.
#include <string>

#include "engine/json/JsonFields.h"

struct m_talk {
  int talk_id = 0;
  int chara_id = 0;   // species that speaks it
  int automatic = 0;
  int time_zone = 0;
  std::string text;
  std::string created_at;
  std::string updated_at;
  ENGINE_JSON_FIELDS(talk_id, chara_id, automatic, time_zone, text, created_at, updated_at)
};
