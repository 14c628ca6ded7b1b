#pragma once
// The advert service on desktop: a simulated rewarded video drawn by the engine (AdvertCard).
// Whether placements are ready and how often a show fails are settings, so every path of the
// game's advert handling can be played by hand. A failed show answers Failed on the next frame
// without putting anything on screen.
#include <cstdint>
#include <random>
#include <string>

#include "engine/ads/AdvertCard.h"
#include "engine/ads/AdvertService.h"
#include "engine/core/Ref.h"

namespace engine {

struct DesktopAdvertSettings {
  /// Placements report ready once the service is initialised.
  bool ready = true;
  /// Share of shows, 0 to 1, that fail without showing.
  float failureRate = 0.0f;
  /// Seconds of real time the simulated video lasts.
  float duration = 5.0f;
  /// Sorting order of the card's canvas (above every game canvas and the fade).
  int sortingOrder = 32000;
  /// Seed of the failure draw (runs repeat exactly).
  uint32_t seed = 1;
};

class DesktopAdvertService final : public AdvertService {
 public:
  explicit DesktopAdvertService(DesktopAdvertSettings settings = {});

  const DesktopAdvertSettings& settings() const { return settings_; }
  /// Replaces the settings (the failure rate is clamped to [0, 1]; a bad duration becomes 5 s).
  void SetSettings(const DesktopAdvertSettings& settings);

  /// The card on screen, or nullptr.
  AdvertCard* card() const;
  const std::string& gameId() const { return gameId_; }
  bool testMode() const { return testMode_; }

  void Initialize(const std::string& gameId, bool testMode) override;
  bool isInitialized() const override { return initialized_; }
  bool IsReady(std::string_view placementId) const override;
  void Show(std::string_view placementId, ResultCallback callback) override;
  bool isShowing() const override { return card() != nullptr; }

 private:
  DesktopAdvertSettings settings_;
  std::mt19937 rng_;
  std::string gameId_;
  bool testMode_ = false;
  bool initialized_ = false;
  Ref<AdvertCard> card_;
};

}  // namespace engine
