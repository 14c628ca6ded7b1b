/*
 * Plays adverts without drawing anything: a shown advert is either a queued result with a frame
 * count or a held callback that Complete releases. Both count as showing, so a second Show
 * meanwhile fails.
 */
#include "engine/ads/ScriptedAdvertService.h"

#include "engine/core/Debug.h"

namespace engine {

ScriptedAdvertService::ScriptedAdvertService() : showing_(std::make_shared<int>(0)) {}

void ScriptedAdvertService::Initialize(const std::string& gameId, bool testMode) {
  ++initializeCalls_;
  gameId_ = gameId;
  testMode_ = testMode;
  initialized_ = true;
}

bool ScriptedAdvertService::IsReady(std::string_view placementId) const {
  return initialized_ && ready_ && !placementId.empty() && !isShowing();
}

void ScriptedAdvertService::Show(std::string_view placementId, ResultCallback callback) {
  if (!callback) {
    Debug::LogWarning("advert: Show without a result callback ignored");
    return;
  }
  requests_.emplace_back(placementId);
  if (!IsReady(placementId)) {
    Answer(std::move(callback), AdvertResult::Failed);
    return;
  }
  ++shown_;
  if (frames_ == kUntilCompleted) {
    held_ = std::move(callback);
    return;
  }
  ++*showing_;
  Answer(
      [showing = showing_, callback = std::move(callback)](AdvertResult r) {
        // Lowered before the callback runs, so the callback can show the next advert itself.
        --*showing;
        callback(r);
      },
      result_, frames_);
}

bool ScriptedAdvertService::Complete(AdvertResult result) {
  if (!held_) return false;
  Answer(std::move(held_), result);
  // A moved-from std::function may still hold something; clearing it makes isShowing false and a
  // second Complete return false.
  held_ = nullptr;
  return true;
}

}  // namespace engine
