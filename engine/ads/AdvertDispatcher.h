#pragma once
// Carries advert results to their callbacks from the frame loop: a result posted during frame N
// (or between frames, after frame N) is delivered after the Update calls of a later frame, in the
// order results were posted. This is what keeps the service's promise of "exactly once, on the
// main thread, never inside Show" in one place for every provider.
#include <cstdint>
#include <vector>

#include "engine/ads/AdvertService.h"
#include "engine/core/EngineSystem.h"

namespace engine {

class AdvertDispatcher final : public EngineSystem {
 public:
  ~AdvertDispatcher() override;

  /// Queues `callback(result)` for `frames` frames from now (at least one) in the running app.
  /// Returns false (logged) when no app runs: there is no frame loop to deliver it.
  static bool Post(AdvertService::ResultCallback callback, AdvertResult result, int frames = 1);
  /// The running app's dispatcher, or nullptr before anything was posted.
  static AdvertDispatcher* Current();

  /// Results waiting for their frame.
  int pending() const { return static_cast<int>(queue_.size()); }

  void OnAfterUpdate() override;
  /// Before the tweens, so a callback's new tweens start in the same frame.
  int Order() const override { return -100; }

 private:
  struct Entry {
    AdvertService::ResultCallback callback;
    AdvertResult result;
    uint64_t dueFrame;
  };
  std::vector<Entry> queue_;
};

}  // namespace engine
