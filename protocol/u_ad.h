#pragma once
// The player's advert state.
#include <string>

#include "engine/json/JsonFields.h"

struct u_ad {
  std::string ad_time;  // end of the advert period, "YYYY-MM-DD HH:MM:SS" server-local; empty when none
  int ad_count = 0;     // advert recoveries used today
  ENGINE_JSON_FIELDS(ad_time, ad_count)
};
