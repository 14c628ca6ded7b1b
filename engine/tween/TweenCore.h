#pragma once
// The state of one tween, shared between the manager (which advances it) and its handles.
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/tween/Ease.h"
#include "engine/tween/EaseCurve.h"

namespace engine {

enum class LoopType { Restart, Yoyo, Incremental };

class TweenCore {
 public:
  virtual ~TweenCore() = default;

  // --- settings ---
  float duration = 0;
  float delay = 0;
  int loops = 1;  // -1: endless
  LoopType loopType = LoopType::Restart;
  Ease ease = Ease::Unset;
  std::shared_ptr<EaseCurve> curve;
  float overshoot = kDefaultOvershoot;
  float period = kDefaultPeriod;
  bool ignoreTimeScale = false;
  bool autoKill = true;
  bool relative = false;
  Ref<Object> target;
  bool hasTarget = false;
  std::function<void()> onStart, onUpdate, onStepComplete, onComplete, onKill;

  // --- state ---
  bool active = true;  // false once killed
  bool playing = true;
  bool started = false;
  bool completed = false;
  bool inSequence = false;  // advanced by its sequence, not by the manager
  double elapsed = 0;       // position since creation, delay included
  int completedLoops = 0;

  /// Length with the delay and every loop (infinite for endless loops).
  double FullDuration() const;
  /// Moves to a position (seconds since creation, delay included), applying values and firing the
  /// callbacks passed on the way.
  void Goto(double position);
  /// Back to the start, values at the start (start values kept), ready to play again.
  void Rewind();
  /// Kills the tween; with complete, jumps to the end first (its completion callback fires).
  void Kill(bool complete);

 protected:
  /// Captures start values when the tween first plays (after its delay).
  virtual void Startup() {}
  /// Applies the eased progress (0..1 within a loop) of loop `loopIndex`.
  virtual void Apply(float eased, int loopIndex) { (void)eased; (void)loopIndex; }
  /// Called by Rewind so sequences can rewind their children.
  virtual void OnRewind() {}
  float Eased(float t) const;

 private:
  static void Fire(const std::function<void()>& fn);
};

/// A tween of a value of type T between its start (read when it starts) and an end value.
template <class T>
class ValueTween final : public TweenCore {
 public:
  ValueTween(std::function<T()> getter, std::function<void(T)> setter, T end)
      : getter_(std::move(getter)), setter_(std::move(setter)), end_(end) {}

 protected:
  void Startup() override {
    start_ = getter_ ? getter_() : T{};
    if (relative) end_ = start_ + end_;
  }
  void Apply(float eased, int loopIndex) override {
    T span = end_ - start_;
    T v = start_ + span * eased;
    if (loopType == LoopType::Incremental) v = v + span * static_cast<float>(loopIndex);
    if (setter_) setter_(v);
  }

 private:
  std::function<T()> getter_;
  std::function<void(T)> setter_;
  T start_{};
  T end_{};
};

}  // namespace engine
