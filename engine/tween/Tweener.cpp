/*
 * Forwards settings and playback commands from a handle to the TweenCore it shares with its
 * copies, so a change made through one copy shows in all of them. An empty handle ignores the
 * call, and the setters still return *this so a chain can go on. Delay and relative mode are taken
 * only until the core has started.
 */
#include "engine/tween/Tweener.h"

#include "engine/tween/TweenManager.h"

namespace engine {

Tweener& Tweener::SetEase(Ease e, float overshoot, float period) {
  if (core_) {
    core_->ease = e;
    core_->overshoot = overshoot;
    core_->period = period;
  }
  return *this;
}

Tweener& Tweener::SetEase(EaseCurve curve) {
  if (core_) {
    core_->ease = Ease::Custom;
    core_->curve = std::make_shared<EaseCurve>(std::move(curve));
  }
  return *this;
}

Tweener& Tweener::SetDelay(float seconds) {
  // A negative delay counts as 0; after the start the stored delay stays as it was.
  if (core_ && !core_->started) core_->delay = seconds < 0 ? 0 : seconds;
  return *this;
}

Tweener& Tweener::SetLoops(int loops, LoopType type) {
  if (core_) {
    // Zero becomes one play, while a negative count is kept and means endless.
    core_->loops = loops == 0 ? 1 : loops;
    core_->loopType = type;
  }
  return *this;
}

Tweener& Tweener::SetUpdate(bool ignoreTimeScale) {
  if (core_) core_->ignoreTimeScale = ignoreTimeScale;
  return *this;
}

Tweener& Tweener::SetTarget(Object* target) {
  if (core_) {
    core_->target = target;
    // Passing nullptr clears the flag too, which unties the tween.
    core_->hasTarget = target != nullptr;
  }
  return *this;
}

Tweener& Tweener::SetRelative(bool relative) {
  if (core_ && !core_->started) core_->relative = relative;
  return *this;
}

Tweener& Tweener::SetAutoKill(bool autoKill) {
  if (core_) core_->autoKill = autoKill;
  return *this;
}

Tweener& Tweener::OnStart(std::function<void()> fn) {
  if (core_) core_->onStart = std::move(fn);
  return *this;
}
Tweener& Tweener::OnUpdate(std::function<void()> fn) {
  if (core_) core_->onUpdate = std::move(fn);
  return *this;
}
Tweener& Tweener::OnStepComplete(std::function<void()> fn) {
  if (core_) core_->onStepComplete = std::move(fn);
  return *this;
}
Tweener& Tweener::OnComplete(std::function<void()> fn) {
  if (core_) core_->onComplete = std::move(fn);
  return *this;
}
Tweener& Tweener::OnKill(std::function<void()> fn) {
  if (core_) core_->onKill = std::move(fn);
  return *this;
}

void Tweener::Kill(bool complete) {
  if (core_) core_->Kill(complete);
}

void Tweener::Complete() {
  // An endless tween has no end to jump to, so nothing happens for it.
  if (IsActive() && core_->loops >= 0) {
    core_->Goto(core_->FullDuration());
    // The jump is already done, so the kill must not complete again. With autoKill off the tween
    // stays alive at its end and can be restarted.
    if (core_->autoKill) core_->Kill(false);
  }
}

void Tweener::Pause() {
  if (core_) core_->playing = false;
}

void Tweener::Play() {
  if (core_) core_->playing = true;
}

void Tweener::Restart() {
  if (!IsActive()) return;
  core_->Rewind();
  core_->playing = true;
}

void Tweener::Goto(float seconds) {
  if (IsActive()) core_->Goto(seconds);
}

float Tweener::Duration(bool includeLoops) const {
  if (!core_) return 0;
  return includeLoops ? static_cast<float>(core_->FullDuration()) : core_->duration;
}

}  // namespace engine
