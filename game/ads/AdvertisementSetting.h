#pragma once
// The advert service's settings, in the settings asset "_Vantic/AdvertisementSetting":
//
//   {"gameId": "4871265", "testMode": false}
//
// The game identifier is the studio's registration at the advert service; it lives here, not in
// the code, so a build for another account (or a test) changes a file instead of a constant.
#include <string>

#include "engine/json/JsonFields.h"
#include "vantic/resources/VanticSettingsAsset.h"

class AdvertisementSetting : public Vantic::VanticSettingsAsset<AdvertisementSetting> {
 public:
  static constexpr const char* kAssetName = "AdvertisementSetting";

  std::string gameId;     // seven digits
  bool testMode = false;  // ask the service for test adverts
  ENGINE_JSON_FIELDS(gameId, testMode)
};
