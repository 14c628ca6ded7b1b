/*
 * Plays a timeline of tweens and callbacks by turning its own eased progress into a local time and
 * moving each child there with Goto. The placing methods keep length_ and the inherited duration
 * in step, because TweenCore times the sequence by duration. lastLocal_ remembers the previous
 * position, so a forward step can tell which callbacks it has just passed.
 */
#include "engine/tween/SequenceCore.h"

#include <algorithm>

namespace engine {

void SequenceCore::Place(double at, std::shared_ptr<TweenCore> t) {
  if (!t) return;
  // From here the sequence moves this tween; the manager skips it and drops it from its list.
  t->inSequence = true;
  if (t->loops < 0) t->loops = 1;  // an endless tween cannot sit on a finite timeline
  lastStart_ = at;
  // Measured before t is moved into the item. A tween with a 0.5 s delay and two 1 s loops, placed
  // at 3, needs a length of 3 + 2.5 = 5.5.
  Extend(at + t->FullDuration());
  items_.push_back({at, std::move(t), nullptr});
}

void SequenceCore::PlaceCallback(double at, std::function<void()> fn) {
  lastStart_ = at;
  Extend(at);
  items_.push_back({at, nullptr, std::move(fn)});
}

void SequenceCore::Prepend(double d) {
  for (auto& it : items_) it.at += d;
  lastStart_ += d;
  length_ += d;
  duration = static_cast<float>(length_);
}

void SequenceCore::Extend(double length) {
  length_ = std::max(length_, length);
  duration = static_cast<float>(length_);
}

void SequenceCore::OnRewind() {
  // Reverse order matters when several tweens drive one property: the earliest writes its start
  // value last, and that value stays.
  for (auto it = items_.rbegin(); it != items_.rend(); ++it)
    if (it->tween) it->tween->Rewind();
  // Below any time from 0 up, so a callback placed at 0 still counts as passed on the first step.
  lastLocal_ = -1;
  lastLoop_ = 0;
}

void SequenceCore::Apply(float eased, int loopIndex) {
  double local = static_cast<double>(eased) * length_;
  if (loopIndex != lastLoop_) {
    if (loopType == LoopType::Restart || loopType == LoopType::Incremental) {
      // Finish the previous pass before starting over, so its callbacks are not skipped.
      for (auto& it : items_) {
        if (it.tween) it.tween->Goto(it.tween->FullDuration());
        else if (it.callback && lastLocal_ < it.at) it.callback();
      }
      for (auto it = items_.rbegin(); it != items_.rend(); ++it)
        if (it->tween) it->tween->Rewind();
      lastLocal_ = -1;
    }
    lastLoop_ = loopIndex;
  }
  bool forward = local >= lastLocal_;
  if (forward) {
    // Checks active on each round because a callback may kill this sequence.
    for (size_t i = 0; i < items_.size() && active; ++i) {
      Item& it = items_[i];
      if (it.tween) {
        // A child whose time has not come is left alone, so it does not read its start value too
        // early.
        double pos = local - it.at;
        if (pos >= 0) it.tween->Goto(std::min(pos, it.tween->FullDuration()));
      } else if (it.callback && lastLocal_ < it.at && it.at <= local) {
        it.callback();
      }
    }
  } else {
    // Playing backwards (yoyo): later items first, each clamped at its start.
    for (size_t i = items_.size(); i-- > 0 && active;) {
      Item& it = items_[i];
      if (!it.tween || !it.tween->started) continue;
      double pos = std::max(0.0, local - it.at);
      it.tween->completed = false;
      it.tween->Goto(std::min(pos, it.tween->FullDuration()));
    }
  }
  lastLocal_ = local;
}

}  // namespace engine
