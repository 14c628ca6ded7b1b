#pragma once
// The player's favourite slots; 0 is an empty slot.
#include "engine/json/JsonFields.h"

struct u_favorite {
  int chara_id1 = 0;
  int chara_id2 = 0;
  int chara_id3 = 0;
  int chara_id4 = 0;
  int chara_id5 = 0;
  ENGINE_JSON_FIELDS(chara_id1, chara_id2, chara_id3, chara_id4, chara_id5)
};
