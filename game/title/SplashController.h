#pragma once
// The splash: after half a second the fade image clears over 0.5 s, the logo stays for 2 s and
// the image covers it again over 0.5 s; then "Title" opens. From 0.5 s on the skip button opens
// "Title" at once; the finishing fade then moves nowhere, so a skip never moves twice.
#include "engine/core/Ref.h"
#include "engine/tween/Tweener.h"
#include "game/menus/BaseButtonDown.h"

namespace engine {
class Button;
class Image;
}  // namespace engine

class SplashController : public BaseButtonDown {
 public:
  /// Seconds of the two fades of the image.
  const float fadeInTime = 0.5f;
  const float fadeOutTime = 0.5f;
  /// Seconds before the splash starts, and the logo's time between the fades.
  static constexpr float START_DELAY = 0.5f;
  static constexpr float SHOW_SECONDS = 2.0f;

  /// Clears the skip flag and starts FadeEvent after START_DELAY.
  void Start() override;
  /// Starts the fade and binds the skip button.
  void FadeEvent();
  /// The fade sequence; when it completes without a skip, "Title" opens.
  void SplashFade();
  /// Binds the skip button (no sound): remembers the skip, then opens "Title".
  void SkipButton();
  /// True once the skip button was pressed.
  bool IsButtonDown = false;

  // Scene data.
  engine::Ref<engine::Image> fadeImage;
  engine::Ref<engine::Button> skipButton;

 private:
  engine::Tweener sequence_;
};
