/*
 * Stands between the game and the advert service. The identifier is checked before it reaches the
 * service, and a bad one leaves the service uninitialised. Showing an advert does not initialise
 * anything, so Initialize has to come first.
 */
#include "game/ads/AdvertisementUtility.h"

#include <algorithm>
#include <cctype>

#include "engine/ads/AdvertService.h"
#include "engine/core/Debug.h"
#include "game/ads/AdvertisementSetting.h"

std::string AdvertisementUtility::GAME_ID() {
  auto setting = AdvertisementSetting::Instance();
  if (!setting) {
    engine::Debug::LogError("advert: the setting _Vantic/AdvertisementSetting is missing; adverts stay unavailable");
    return {};
  }
  const std::string& id = setting->gameId;
  // "4871265" passes; six digits or a letter among the seven does not.
  const bool digits = id.size() == 7 && std::all_of(id.begin(), id.end(), [](unsigned char c) { return std::isdigit(c); });
  if (!digits) {
    engine::Debug::LogError("advert: gameId in _Vantic/AdvertisementSetting must be seven digits; adverts stay unavailable");
    return {};
  }
  return id;
}

void AdvertisementUtility::Initialize() {
  engine::AdvertService& service = engine::AdvertService::Current();
  if (service.isInitialized()) return;
  std::string id = GAME_ID();
  // GAME_ID has already logged the reason. The service stays uninitialised, so a later call tries
  // again.
  if (id.empty()) return;
  auto setting = AdvertisementSetting::Instance();
  service.Initialize(id, setting && setting->testMode);
}

void AdvertisementUtility::ShowRewardedVideo(std::function<void(engine::AdvertResult)> resultCallback) {
  if (!resultCallback) return;
  engine::AdvertService& service = engine::AdvertService::Current();
  if (!service.IsReady(PLAY_VIDEO)) {
    // Runs before this method returns, so a caller must be ready for its callback during the call
    // itself.
    resultCallback(engine::AdvertResult::Failed);
    return;
  }
  service.Show(PLAY_VIDEO, std::move(resultCallback));
}
