#pragma once
// An advert service that answers what a test tells it: whether placements are ready, which
// result a shown advert gives and after how many frames, or to wait until the test ends it.
// It keeps the real promise (one result per Show, on a later frame, through the frame loop) and
// records what the game asked of it.
#include <memory>
#include <string>
#include <vector>

#include "engine/ads/AdvertService.h"

namespace engine {

class ScriptedAdvertService final : public AdvertService {
 public:
  /// Frames value that keeps a shown advert on screen until Complete is called.
  static constexpr int kUntilCompleted = 0;

  ScriptedAdvertService();

  /// Whether placements are ready once the service is initialised (true by default).
  void SetReady(bool ready) { ready_ = ready; }
  /// Counts as initialised without an Initialize call (false by default).
  void SetInitialized(bool initialized) { initialized_ = initialized; }
  /// The result each shown advert gives (Finished by default; any value, even an unknown one).
  void SetResult(AdvertResult result) { result_ = result; }
  /// Frames from Show to the result (1 by default, at least 1); kUntilCompleted waits for Complete.
  void SetFrames(int frames) { frames_ = frames < 0 ? 1 : frames; }
  /// Ends the advert on screen with `result`, delivered on the next frame. False when none shows.
  bool Complete(AdvertResult result);

  /// Identifier and test mode of the last Initialize call; number of calls.
  const std::string& gameId() const { return gameId_; }
  bool testMode() const { return testMode_; }
  int initializeCalls() const { return initializeCalls_; }
  /// Placement of every Show call that had a callback, in order (shown or not).
  const std::vector<std::string>& showRequests() const { return requests_; }
  /// Adverts actually put on screen.
  int shownCount() const { return shown_; }

  void Initialize(const std::string& gameId, bool testMode) override;
  bool isInitialized() const override { return initialized_; }
  bool IsReady(std::string_view placementId) const override;
  void Show(std::string_view placementId, ResultCallback callback) override;
  bool isShowing() const override { return *showing_ || static_cast<bool>(held_); }

 private:
  bool ready_ = true;
  bool initialized_ = false;
  AdvertResult result_ = AdvertResult::Finished;
  int frames_ = 1;
  std::string gameId_;
  bool testMode_ = false;
  int initializeCalls_ = 0;
  std::vector<std::string> requests_;
  int shown_ = 0;
  // Timed adverts still on screen; shared with their pending results, which may outlive us.
  std::shared_ptr<int> showing_;
  ResultCallback held_;  // the advert waiting for Complete
};

}  // namespace engine
