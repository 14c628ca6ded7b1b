/*
 * Decides whether a show opens a card or fails at once. Failures are answered here, while an
 * opened card takes the callback and reports its own ending. The weak point between two shows is
 * covered by card(), which both IsReady and isShowing rely on.
 */
#include "engine/ads/DesktopAdvertService.h"

#include <algorithm>
#include <cmath>

#include "engine/core/App.h"
#include "engine/core/Debug.h"

namespace engine {

DesktopAdvertService::DesktopAdvertService(DesktopAdvertSettings settings) { SetSettings(settings); }

void DesktopAdvertService::SetSettings(const DesktopAdvertSettings& settings) {
  settings_ = settings;
  float rate = settings.failureRate;
  // The finite check comes first because clamp would let NaN through.
  settings_.failureRate = std::isfinite(rate) ? std::clamp(rate, 0.0f, 1.0f) : 0.0f;
  if (!std::isfinite(settings.duration) || settings.duration <= 0) {
    Debug::LogWarningFormat("advert: duration {} is not a length of time; 5 seconds used", settings.duration);
    settings_.duration = 5.0f;
  }
  // Reseeding restarts the failure sequence, even if only another setting changed.
  rng_.seed(settings_.seed);
}

AdvertCard* DesktopAdvertService::card() const {
  AdvertCard* c = card_.Get();
  // A closed card lives on until its object is destroyed; counting it as gone lets the next show
  // start right away.
  return c && !c->closed() ? c : nullptr;
}

void DesktopAdvertService::Initialize(const std::string& gameId, bool testMode) {
  // The first successful call wins; later ones leave the identifier and test mode as they are. A
  // call with an empty identifier can be repeated.
  if (initialized_) return;
  if (gameId.empty()) {
    Debug::LogError("advert: no game identifier given; adverts stay unavailable");
    return;
  }
  gameId_ = gameId;
  testMode_ = testMode;
  initialized_ = true;
}

bool DesktopAdvertService::IsReady(std::string_view placementId) const {
  return initialized_ && settings_.ready && !placementId.empty() && !isShowing();
}

void DesktopAdvertService::Show(std::string_view placementId, ResultCallback callback) {
  if (!callback) {
    Debug::LogWarning("advert: Show without a result callback ignored");
    return;
  }
  if (!IsReady(placementId) || !App::Current()) {
    Answer(std::move(callback), AdvertResult::Failed);
    return;
  }
  // Draw only for shows that could have played, so the sequence depends on the seed alone.
  if (settings_.failureRate > 0 && std::uniform_real_distribution<float>(0.0f, 1.0f)(rng_) < settings_.failureRate) {
    Answer(std::move(callback), AdvertResult::Failed);
    return;
  }
  AdvertCard::Options options;
  options.duration = settings_.duration;
  options.sortingOrder = settings_.sortingOrder;
  options.testMode = testMode_;
  // The callback now belongs to the card; card_ only observes it, and keeps further shows from
  // being ready until it closes.
  card_ = AdvertCard::Open(options, std::move(callback));
}

}  // namespace engine
