/*
 * Holds the registered tweens and advances them in Update, which OnAfterUpdate feeds with scaled
 * and unscaled frame time. Killing a tween only clears its active flag; its entry leaves the list
 * after the pass, so indices stay valid while callbacks run. Tweens placed in a sequence are
 * passed over, as the sequence moves them.
 */
#include "engine/tween/TweenManager.h"

#include <algorithm>

#include "engine/core/App.h"
#include "engine/core/Time.h"

namespace engine {

TweenManager& TweenManager::Instance() { return App::Require().GetOrAddSystem<TweenManager>(); }

void TweenManager::Add(std::shared_ptr<TweenCore> t) {
  // Tweens made while tweens update (in callbacks) join after the pass.
  (updating_ ? added_ : tweens_).push_back(std::move(t));
}

void TweenManager::OnAfterUpdate() { Update(Time::deltaTime(), Time::unscaledDeltaTime()); }

void TweenManager::Update(float deltaTime, float unscaledDeltaTime) {
  updating_ = true;
  for (size_t i = 0; i < tweens_.size(); ++i) {
    TweenCore* t = tweens_[i].get();
    if (!t->active || t->inSequence) continue;
    if (t->hasTarget && !t->target) {
      t->Kill(false);  // its object is gone: the tween dies with it
      continue;
    }
    // With autoKill off, a completed tween stays in the list, so Rewind can make it play again.
    if (!t->playing || (t->completed && !t->autoKill)) continue;
    t->Goto(t->elapsed + (t->ignoreTimeScale ? unscaledDeltaTime : deltaTime));
    if (t->completed && t->autoKill) t->Kill(false);
  }
  updating_ = false;
  // A tween placed in a sequence can be dropped here because the sequence holds its own shared
  // pointer.
  std::erase_if(tweens_, [](const std::shared_ptr<TweenCore>& t) { return !t->active || t->inSequence; });
  if (!added_.empty()) {
    // These get their first step in the next Update.
    for (auto& t : added_) tweens_.push_back(std::move(t));
    added_.clear();
  }
}

int TweenManager::KillTarget(const Object* target, bool complete) {
  if (!target) return 0;
  int n = 0;
  auto killIn = [&](std::vector<std::shared_ptr<TweenCore>>& list) {
    for (size_t i = 0; i < list.size(); ++i) {
      // Callbacks fired by Kill may add tweens to this list and reallocate it; the index and the
      // copied pointer survive that.
      auto t = list[i];
      if (t->active && !t->inSequence && t->hasTarget && t->target.Get() == target) {
        t->Kill(complete);
        ++n;
      }
    }
  };
  killIn(tweens_);
  killIn(added_);
  return n;
}

int TweenManager::KillAll(bool complete) {
  int n = 0;
  // Works on a copy, so tweens created by callbacks during the kills neither disturb the loop nor
  // get killed by it.
  auto all = tweens_;
  all.insert(all.end(), added_.begin(), added_.end());
  for (auto& t : all)
    if (t->active && !t->inSequence) {
      t->Kill(complete);
      ++n;
    }
  return n;
}

// Includes tweens still waiting in added_. A sequence counts as one, however many tweens it
// contains.
size_t TweenManager::ActiveCount() const {
  size_t n = 0;
  for (auto& t : tweens_) n += (t->active && !t->inSequence) ? 1 : 0;
  for (auto& t : added_) n += (t->active && !t->inSequence) ? 1 : 0;
  return n;
}

}  // namespace engine
