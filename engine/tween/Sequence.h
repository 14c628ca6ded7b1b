#pragma once
// A handle to a sequence: a timeline of tweens, intervals and callbacks played as one tween.
#include <functional>

#include "engine/tween/SequenceCore.h"
#include "engine/tween/Tweener.h"

namespace engine {

class Sequence : public Tweener {
 public:
  Sequence() = default;
  explicit Sequence(std::shared_ptr<SequenceCore> core) : Tweener(core), seq_(std::move(core)) {}

  /// Adds a tween at the end of the timeline.
  Sequence& Append(const Tweener& t);
  /// Adds a tween at the start of the last added item, so the two play together.
  Sequence& Join(const Tweener& t);
  /// Adds a tween at `atSeconds`.
  Sequence& Insert(float atSeconds, const Tweener& t);
  /// Adds an empty stretch at the end.
  Sequence& AppendInterval(float seconds);
  /// Adds an empty stretch at the front (everything moves later).
  Sequence& PrependInterval(float seconds);
  /// Adds a callback at the end of the timeline.
  Sequence& AppendCallback(std::function<void()> fn);
  /// Adds a callback at `atSeconds`.
  Sequence& InsertCallback(float atSeconds, std::function<void()> fn);
  /// Adds a callback at the front.
  Sequence& PrependCallback(std::function<void()> fn);

 private:
  std::shared_ptr<SequenceCore> seq_;
};

}  // namespace engine
