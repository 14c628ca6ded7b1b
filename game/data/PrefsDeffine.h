#pragma once
// The names of the values the game keeps on the device (see PrefsData).
#include <string>

class PrefsDeffine {
 public:
  static constexpr const char* UUID = "uuid";                               // the player's identifier
  static constexpr const char* NEW_DEWLET_ID = "newDewletId";               // ids badged "new"
  static constexpr const char* FEATURE_DEWLET_ID = "featureDewletId";       // ids with a new description
  static constexpr const char* COLLECTION_RATE_STATE = "backGroundState";   // Home background stage
  static constexpr const char* CLOUD = "cloud";                             // the cloud was blown away
  static constexpr const char* IS_CHARA_COMPLETE = "usComplete";            // completion notice closed
  static constexpr const char* IS_HEADSUP = "isHeadsUp";                    // first-launch notice accepted
  static constexpr const char* BGM_VOLUME = "bgmVolume";
  static constexpr const char* SE_VOLUME = "seVolume";
  static constexpr const char* SPOT_OPEN = "spotOpen";                      // followed by the spot index 0..4

  /// "spotOpen" followed by the spot index in decimal.
  static std::string SpotOpenKey(int index) { return std::string(SPOT_OPEN) + std::to_string(index); }
};
