#pragma once
// One species the player owns.
#include "engine/json/JsonFields.h"

struct u_chara {
  int chara_id = 0;
  int chara_count = 0;  // collected in total, repeats counted
  bool hint_flag = false;
  ENGINE_JSON_FIELDS(chara_id, chara_count, hint_flag)
};
