#pragma once
// Reports the share of a list worked through, but only when it grew by more than a step since
// the last report, so a long list reports a few dozen times rather than once per entry (and
// never the same rate twice).
#include <cstddef>
#include <functional>

namespace Vantic {

class ProgressReporter {
 public:
  ProgressReporter(std::function<void(float)> progress, size_t total, float step)
      : progress_(std::move(progress)), total_(total), step_(step) {}

  /// Reports `done` of the total when that grew enough; true when it reported.
  bool Report(size_t done) {
    if (!progress_ || total_ == 0) return false;
    float rate = static_cast<float>(done) / static_cast<float>(total_);
    if (rate - last_ <= step_) return false;
    last_ = rate;
    progress_(rate);
    return true;
  }

 private:
  std::function<void(float)> progress_;
  size_t total_;
  float step_;
  float last_ = 0;
};

}  // namespace Vantic
