#pragma once
// The game's calls on the rewarded-advert service: initialise it once with the game's
// identifier (a setting, AdvertisementSetting) and show the one placement the game uses.
#include <functional>
#include <string>

#include "engine/ads/AdvertResult.h"

class AdvertisementUtility {
 public:
  /// The placement every rewarded advert of the game is shown from.
  static constexpr const char* PLAY_VIDEO = "rewardedVideo";

  /// The game's identifier at the advert service, from AdvertisementSetting ("" when the setting
  /// is missing or not seven digits; logged).
  static std::string GAME_ID();
  /// Initialises the service with GAME_ID (test mode as the setting says) unless it already is.
  static void Initialize();
  /// Shows PLAY_VIDEO: with no callback nothing happens; when the placement is not ready the
  /// callback hears Failed at once; otherwise the service calls back when the advert ends.
  static void ShowRewardedVideo(std::function<void(engine::AdvertResult)> resultCallback);
};
