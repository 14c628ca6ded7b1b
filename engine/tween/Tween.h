#pragma once
// Entry points of the tweening package: value tweens, sequences, delayed calls, kills.
//
//   Tween::To([&]{ return alpha; }, [&](float v){ alpha = v; }, 0.0f, 0.5f)
//       .SetEase(Ease::InOutQuad).SetLoops(-1, LoopType::Yoyo);
#include <functional>

#include "engine/core/Color.h"
#include "engine/core/Vector2.h"
#include "engine/core/Vector3.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tweener.h"

namespace engine {

class Tween {
 public:
  /// Tweens a float from its current value (read when the tween starts) to `end` over `duration`.
  static Tweener To(std::function<float()> getter, std::function<void(float)> setter, float end, float duration);
  static Tweener To(std::function<Vector2()> getter, std::function<void(Vector2)> setter, Vector2 end,
                    float duration);
  static Tweener To(std::function<Vector3()> getter, std::function<void(Vector3)> setter, Vector3 end,
                    float duration);
  static Tweener To(std::function<Color()> getter, std::function<void(Color)> setter, Color end, float duration);
  /// An empty sequence, playing from the next update.
  static Sequence NewSequence();
  /// Calls fn after `delay` seconds (real seconds when ignoreTimeScale).
  static Tweener DelayedCall(float delay, std::function<void()> fn, bool ignoreTimeScale = true);
  /// Kills the tweens tied to `target`; returns how many.
  static int Kill(const Object* target, bool complete = false);
  /// Kills every tween; returns how many.
  static int KillAll(bool complete = false);
  /// Tweens alive.
  static int TotalActive();
};

}  // namespace engine
