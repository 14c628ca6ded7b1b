/*
 * Creates tween cores, registers them with the TweenManager and returns handles to them. The
 * manager and the handle share one core, so settings made through the handle after creation still
 * reach the running tween. The kill and count calls go straight to the manager.
 */
#include "engine/tween/Tween.h"

#include "engine/tween/TweenManager.h"

namespace engine {

namespace {
template <class T>
Tweener Make(std::function<T()> g, std::function<void(T)> s, T end, float duration) {
  auto core = std::make_shared<ValueTween<T>>(std::move(g), std::move(s), end);
  // A negative duration becomes 0, which Goto treats as a jump straight to the end once the delay
  // has passed.
  core->duration = duration < 0 ? 0 : duration;
  TweenManager::Instance().Add(core);
  return Tweener(core);
}
}  // namespace

Tweener Tween::To(std::function<float()> g, std::function<void(float)> s, float end, float duration) {
  return Make<float>(std::move(g), std::move(s), end, duration);
}
Tweener Tween::To(std::function<Vector2()> g, std::function<void(Vector2)> s, Vector2 end, float duration) {
  return Make<Vector2>(std::move(g), std::move(s), end, duration);
}
Tweener Tween::To(std::function<Vector3()> g, std::function<void(Vector3)> s, Vector3 end, float duration) {
  return Make<Vector3>(std::move(g), std::move(s), end, duration);
}
Tweener Tween::To(std::function<Color()> g, std::function<void(Color)> s, Color end, float duration) {
  return Make<Color>(std::move(g), std::move(s), end, duration);
}

Sequence Tween::NewSequence() {
  auto core = std::make_shared<SequenceCore>();
  // Only the sequence needs to stay registered; tweens placed in it later are moved by the
  // sequence itself.
  TweenManager::Instance().Add(core);
  return Sequence(core);
}

Tweener Tween::DelayedCall(float delay, std::function<void()> fn, bool ignoreTimeScale) {
  // The plain base class is enough: its Apply does nothing, so the core acts as a timer that ends
  // in onComplete.
  auto core = std::make_shared<TweenCore>();
  // The wait is stored as duration, not as delay, so the tween counts as started from its first
  // update.
  core->duration = delay < 0 ? 0 : delay;
  core->ease = Ease::Linear;
  core->ignoreTimeScale = ignoreTimeScale;
  core->onComplete = std::move(fn);
  TweenManager::Instance().Add(core);
  return Tweener(core);
}

int Tween::Kill(const Object* target, bool complete) { return TweenManager::Instance().KillTarget(target, complete); }

int Tween::KillAll(bool complete) { return TweenManager::Instance().KillAll(complete); }

int Tween::TotalActive() { return static_cast<int>(TweenManager::Instance().ActiveCount()); }

}  // namespace engine
