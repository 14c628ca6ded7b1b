#pragma once
// Which spots of the special stage the player has opened.
#include "engine/json/JsonFields.h"

struct u_spot {
  bool spot1 = false;
  bool spot2 = false;
  bool spot3 = false;
  bool spot4 = false;
  bool stage_flag = false;
  ENGINE_JSON_FIELDS(spot1, spot2, spot3, spot4, stage_flag)
};
