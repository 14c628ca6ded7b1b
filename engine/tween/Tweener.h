#pragma once
// A handle to a tween. Copies name the same tween; every call on a killed tween does nothing.
#include <functional>
#include <memory>

#include "engine/tween/TweenCore.h"

namespace engine {

class Tweener {
 public:
  Tweener() = default;
  explicit Tweener(std::shared_ptr<TweenCore> core) : core_(std::move(core)) {}

  /// Easing (default OutQuad) with the overshoot/amplitude and period of Back, Elastic and Flash.
  Tweener& SetEase(Ease e, float overshoot = kDefaultOvershoot, float period = kDefaultPeriod);
  /// A hand-drawn ease.
  Tweener& SetEase(EaseCurve curve);
  /// Seconds before the tween starts (first loop only).
  Tweener& SetDelay(float seconds);
  /// Number of plays (-1 endless) and how each loop begins.
  Tweener& SetLoops(int loops, LoopType type = LoopType::Restart);
  /// With true the tween runs on real time, unaffected by the time scale.
  Tweener& SetUpdate(bool ignoreTimeScale);
  /// Ties the tween to an object: it dies when the object is destroyed and Tween::Kill(target) finds it.
  Tweener& SetTarget(Object* target);
  /// The end value is an offset from the start value.
  Tweener& SetRelative(bool relative = true);
  /// With false the tween stays alive (and can be restarted) after it completes.
  Tweener& SetAutoKill(bool autoKill);
  Tweener& OnStart(std::function<void()> fn);
  Tweener& OnUpdate(std::function<void()> fn);
  Tweener& OnStepComplete(std::function<void()> fn);
  Tweener& OnComplete(std::function<void()> fn);
  Tweener& OnKill(std::function<void()> fn);

  /// Stops the tween for good; with complete it first jumps to its end (completion fires).
  void Kill(bool complete = false);
  /// Jumps to the end (completion fires).
  void Complete();
  void Pause();
  void Play();
  /// Back to the start and playing.
  void Restart();
  /// Moves to `seconds` (delay included).
  void Goto(float seconds);

  /// False once killed (or for an empty handle).
  bool IsActive() const { return core_ && core_->active; }
  bool IsPlaying() const { return IsActive() && core_->playing && !core_->completed; }
  bool IsComplete() const { return core_ && core_->completed; }
  /// Duration of one loop, or of all loops with the delay.
  float Duration(bool includeLoops = false) const;
  float Elapsed() const { return core_ ? static_cast<float>(core_->elapsed) : 0.0f; }
  int CompletedLoops() const { return core_ ? core_->completedLoops : 0; }
  explicit operator bool() const { return IsActive(); }

  const std::shared_ptr<TweenCore>& core() const { return core_; }

 protected:
  std::shared_ptr<TweenCore> core_;
};

}  // namespace engine
