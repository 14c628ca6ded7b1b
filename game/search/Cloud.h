#pragma once
// The cloud over the special stage: pulses while the stage is hidden, and is blown away (slides
// off, fades out) once the player owns enough species.
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/tween/Tweener.h"

namespace engine {
class RectTransform;
}

class Cloud : public engine::Behaviour {
 public:
  /// Scales to 1.2 over 2 s, then ScaleDownAnimation; for ever.
  void ScaleUpAnimation();
  /// Scales back to 1 over 2 s, then ScaleUpAnimation.
  void ScaleDownAnimation();
  /// Slides the cloud to local x 1500 over 10 s (fading its picture out over the first second)
  /// and switches it off at the end; at once stores the flag "cloud" and shows StageDialog's
  /// page 1.
  void DeleteCloudAnimation();

  /// The cloud's rectangle (its own when unset).
  engine::RectTransform* target() const;

  // Scene data.
  engine::Ref<engine::RectTransform> cloudObject;

 private:
  engine::Tweener pulse_;
};
