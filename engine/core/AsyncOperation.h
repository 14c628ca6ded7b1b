#pragma once
// A platform operation that takes time (scene loads, resource loads). Polled each frame or awaited
// from a routine with co_await.
#include <functional>
#include <vector>

namespace engine {

class AsyncOperation {
 public:
  virtual ~AsyncOperation() = default;
  /// True once the operation finished (successfully or not).
  bool isDone() const { return done_; }
  /// Progress from 0 to 1.
  float progress() const { return done_ ? 1.0f : progress_; }
  /// Runs fn when the operation finishes (at once when it already has).
  void OnCompleted(std::function<void(AsyncOperation&)> fn) {
    if (done_)
      fn(*this);
    else
      completed_.push_back(std::move(fn));
  }

  /// Marks the operation finished and runs the completion callbacks (the operation's owner calls it).
  void Complete() {
    if (done_) return;
    done_ = true;
    auto cbs = std::move(completed_);
    for (auto& cb : cbs) cb(*this);
  }
  void SetProgress(float p) { progress_ = p; }

 private:
  bool done_ = false;
  float progress_ = 0;
  std::vector<std::function<void(AsyncOperation&)>> completed_;
};

}  // namespace engine
