/*
 * Builds a timeline by forwarding each call to the shared SequenceCore and returning the same
 * handle for chaining. A handle without a core ignores the calls, and a Tweener without one is
 * skipped. Positions are taken from the timeline as it stands, so the order of calls decides the
 * layout.
 */
#include "engine/tween/Sequence.h"

namespace engine {

Sequence& Sequence::Append(const Tweener& t) {
  if (seq_ && t.core()) seq_->Place(seq_->length(), t.core());
  return *this;
}

Sequence& Sequence::Join(const Tweener& t) {
  // After a 2 s tween is appended to a 3 s timeline, lastStart() is 3, so the joined tween starts
  // at 3 too.
  if (seq_ && t.core()) seq_->Place(seq_->lastStart(), t.core());
  return *this;
}

Sequence& Sequence::Insert(float atSeconds, const Tweener& t) {
  if (seq_ && t.core()) seq_->Place(atSeconds, t.core());
  return *this;
}

Sequence& Sequence::AppendInterval(float seconds) {
  if (seq_) seq_->Extend(seq_->length() + seconds);
  return *this;
}

Sequence& Sequence::PrependInterval(float seconds) {
  if (seq_) seq_->Prepend(seconds);
  return *this;
}

Sequence& Sequence::AppendCallback(std::function<void()> fn) {
  if (seq_) seq_->PlaceCallback(seq_->length(), std::move(fn));
  return *this;
}

Sequence& Sequence::InsertCallback(float atSeconds, std::function<void()> fn) {
  if (seq_) seq_->PlaceCallback(atSeconds, std::move(fn));
  return *this;
}

Sequence& Sequence::PrependCallback(std::function<void()> fn) {
  if (seq_) {
    seq_->Prepend(0);
    seq_->PlaceCallback(0, std::move(fn));
  }
  return *this;
}

}  // namespace engine
