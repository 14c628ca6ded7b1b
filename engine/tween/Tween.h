#pragma once
// Entry points of the tweening package: value tweens, sequences, delayed calls, kills.
//
//   // A tween runs frames after this call: capture handles (Ref) by value, never [&] or a raw
//   // pointer, and tie it to its object so it dies with it.
//   engine::Ref<Panel> panel = this;
//   Tween::To([panel] { return panel ? panel->alpha : 0.0f; }, [panel](float v) { if (panel) panel->alpha = v; },
//             0.0f, 0.5f)
//       .SetTarget(panel.Get()).SetEase(Ease::InOutQuad).SetLoops(-1, LoopType::Yoyo);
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
