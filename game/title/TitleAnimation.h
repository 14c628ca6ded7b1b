#pragma once
// The title's "tap to start" prompt: its alpha goes to 0 and back, for ever. With reduced motion
// the prompt stays still and fully shown.
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tweener.h"

namespace engine {
class Image;
}

class TitleAnimation : public engine::Behaviour {
 public:
  /// Starts the endless back-and-forth fade of titleText.
  void Start() override;

  // Scene data.
  float durationSeconds = 1.0f;
  engine::Ref<engine::Image> titleText;
  engine::Ease startTextType = engine::Ease::InOutSine;

 private:
  engine::Tweener blink_;
};
