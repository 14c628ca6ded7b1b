#pragma once
// Runs the work of asynchronous asset loads on the frame loop, at the start of each frame:
// a job queued during frame N first runs on frame N + 1 and then on every frame until it says it
// is finished, so a load is always seen done on a later frame, never inside the call that
// started it. Work is done on the main thread.
#include <functional>
#include <vector>

#include "engine/core/EngineSystem.h"

namespace engine {

class AssetLoadSystem final : public EngineSystem {
 public:
  struct Job {
    /// One step; true when the job is finished.
    std::function<bool()> step;
    /// Called instead when the app shuts down first (ends the operation with no result).
    std::function<void()> abandon;
  };

  /// Queues a job on the running app's system. Without a running app there are no frames: the
  /// job runs at once until it is finished.
  static void Queue(Job job);

  ~AssetLoadSystem() override;
  void OnBeginFrame() override;
  /// After the platform and the web requests, so a finished download is seen in the same frame.
  int Order() const override { return -50; }
  /// Jobs not finished yet.
  size_t pending() const { return jobs_.size() + queued_.size(); }

 private:
  struct Entry {
    Job job;
    unsigned long long queuedFrame;
  };
  std::vector<Entry> jobs_;
  std::vector<Entry> queued_;  // added while jobs_ runs
  bool running_ = false;
};

}  // namespace engine
