#pragma once
// One species of the master table, as the server sends it and the client reads it.
#include <string>

#include "engine/json/JsonFields.h"

struct m_chara {
  int chara_id = 0;         // species id; also the number of its picture
  std::string name;         // display name
  int rare = 0;             // rarity 1..5; key into m_target_value
  std::string stage_text;   // where it lives: the stage
  std::string spot_text;    // where it lives: the spot
  int stage_id_album = 0;   // stage under which the Library lists it
  std::string statement1;   // shown from the start
  std::string statement2;   // revealed at target_value1 of its rarity
  std::string statement3;   // revealed at target_value2 of its rarity
  std::string hint_text;
  int chara_type = 0;       // 0..6, selects type icon and m_emotion row
  int spot_open_id = 0;
  std::string created_at;
  std::string updated_at;
  ENGINE_JSON_FIELDS(chara_id, name, rare, stage_text, spot_text, stage_id_album, statement1, statement2,
                     statement3, hint_text, chara_type, spot_open_id, created_at, updated_at)
};
