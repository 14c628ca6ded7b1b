#pragma once
// A sequence: tweens and callbacks placed on one timeline, played as a single tween.
#include <functional>
#include <memory>
#include <vector>

#include "engine/tween/TweenCore.h"

namespace engine {

class SequenceCore final : public TweenCore {
 public:
  SequenceCore() { ease = Ease::Linear; }

  /// Places a tween at `at` seconds; the sequence grows to hold it.
  void Place(double at, std::shared_ptr<TweenCore> t);
  /// Places a callback at `at` seconds.
  void PlaceCallback(double at, std::function<void()> fn);
  /// Shifts everything later by `d` seconds (an interval at the front).
  void Prepend(double d);
  /// Makes the timeline at least `length` long.
  void Extend(double length);
  /// Start time of the most recently placed item (where Join puts the next one).
  double lastStart() const { return lastStart_; }
  double length() const { return length_; }

 protected:
  void Apply(float eased, int loopIndex) override;
  void OnRewind() override;

 private:
  struct Item {
    double at;
    std::shared_ptr<TweenCore> tween;  // or a callback
    std::function<void()> callback;
  };
  std::vector<Item> items_;
  double length_ = 0;
  double lastStart_ = 0;
  double lastLocal_ = -1;
  int lastLoop_ = 0;
};

}  // namespace engine
