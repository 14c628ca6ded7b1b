#pragma once
// How the frame loop is paced: the vertical-sync count (0: off, the loop paces itself) and the
// frame rate it aims for. Code that spreads work over frames reads these to size its per-frame
// budget.
#include "engine/core/App.h"

namespace engine {

class FramePacing {
 public:
  /// Frames per display refresh the loop waits for; 0 when vertical sync is off (always, so far:
  /// the renderer presents without waiting, see App::Run).
  static int vSyncCount() { return vSyncCount_; }
  static void SetVSyncCount(int count) { vSyncCount_ = count < 0 ? 0 : count; }
  /// The frame rate the loop aims for: the one set here, else the running app's, else -1 (none).
  static int targetFrameRate() {
    if (targetFrameRate_ != kFromApp) return targetFrameRate_;
    App* app = App::Current();
    return app ? app->options().targetFrameRate : -1;
  }
  /// Overrides the target frame rate (-1: none); ResetTargetFrameRate returns to the app's.
  static void SetTargetFrameRate(int fps) { targetFrameRate_ = fps; }
  static void ResetTargetFrameRate() { targetFrameRate_ = kFromApp; }

 private:
  static constexpr int kFromApp = -1000;
  inline static int vSyncCount_ = 0;
  inline static int targetFrameRate_ = kFromApp;
};

}  // namespace engine
