/*
 * Moves one tween along a timeline made of a delay followed by its loops. Goto does the main work:
 * it turns an absolute position into a loop index and an eased fraction, passes them to the
 * virtual Apply and fires the callbacks. Kill can use it to jump to the end given by FullDuration,
 * while Rewind resets the counters and applies the start again.
 */
#include "engine/tween/TweenCore.h"

#include <cmath>
#include <exception>
#include <limits>

#include "engine/core/Debug.h"

namespace engine {

void TweenCore::Fire(const std::function<void()>& fn) {
  if (!fn) return;
  try {
    // A std::exception stops here and is logged, so the rest of the update carries on.
    fn();
  } catch (const std::exception& e) {
    Debug::LogErrorFormat("tween callback threw: {}", e.what());
  }
}

double TweenCore::FullDuration() const {
  if (loops < 0) return std::numeric_limits<double>::infinity();
  return static_cast<double>(delay) + static_cast<double>(duration) * std::max(1, loops);
}

float TweenCore::Eased(float t) const {
  if (ease == Ease::Custom && curve) return curve->Evaluate(t);
  return EvaluateEase(ease, t, overshoot, period);
}

void TweenCore::Goto(double position) {
  if (!active) return;
  elapsed = std::max(0.0, position);
  if (elapsed < delay) return;
  if (!started) {
    // Set before Startup and onStart, so a callback that calls Goto again does not capture the
    // start value twice.
    started = true;
    Startup();
    Fire(onStart);
    if (!active) return;
  }
  double p = elapsed - delay;
  int loopCount = loops < 0 ? -1 : std::max(1, loops);

  if (duration <= 0) {
    if (completed) return;
    int last = loopCount < 0 ? 0 : loopCount - 1;
    bool backwards = loopType == LoopType::Yoyo && last % 2 == 1;
    Apply(Eased(backwards ? 0.0f : 1.0f), loopType == LoopType::Incremental ? last : 0);
    Fire(onUpdate);
    completedLoops = loopCount < 0 ? 1 : loopCount;
    completed = true;
    Fire(onStepComplete);
    Fire(onComplete);
    return;
  }

  double total = loopCount < 0 ? std::numeric_limits<double>::infinity() : double(duration) * loopCount;
  if (p >= total) {
    if (completed) return;
    int last = loopCount - 1;
    // Yoyo loops with an odd index run backwards. With 2 loops, last is 1, so the tween finishes
    // at its start value; with 3 it finishes at the end value.
    bool backwards = loopType == LoopType::Yoyo && last % 2 == 1;
    Apply(Eased(backwards ? 0.0f : 1.0f), loopType == LoopType::Incremental ? last : 0);
    Fire(onUpdate);
    // One long step can cross several loops, and each still gets its own onStepComplete.
    while (completedLoops < loopCount && active) {
      ++completedLoops;
      Fire(onStepComplete);
    }
    completed = true;
    Fire(onComplete);
    return;
  }
  completed = false;
  // With a duration of 2 and p = 5, loopIndex is 2 and local is 1, so t becomes 0.5.
  int loopIndex = static_cast<int>(std::floor(p / duration));
  double local = p - static_cast<double>(loopIndex) * duration;
  while (completedLoops < loopIndex && active) {
    ++completedLoops;
    Fire(onStepComplete);
  }
  if (completedLoops > loopIndex) completedLoops = loopIndex;  // moved backwards
  float t = static_cast<float>(local / duration);
  if (loopType == LoopType::Yoyo && loopIndex % 2 == 1) t = 1 - t;
  Apply(Eased(t), loopType == LoopType::Incremental ? loopIndex : 0);
  Fire(onUpdate);
}

void TweenCore::Rewind() {
  elapsed = 0;
  completed = false;
  completedLoops = 0;
  OnRewind();
  // Before Startup has run there is no captured start value to write back.
  if (started) Apply(Eased(0.0f), 0);
}

void TweenCore::Kill(bool complete) {
  if (!active) return;
  // An endless tween has no final position to jump to, so it is killed where it stands.
  if (complete && !completed && loops >= 0) Goto(FullDuration());
  // Callbacks fired by Goto may already have killed the tween; this keeps onKill from firing
  // twice.
  if (!active) return;
  active = false;
  Fire(onKill);
}

}  // namespace engine
