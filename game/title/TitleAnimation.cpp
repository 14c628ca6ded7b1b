/*
 * Fades the prompt with an endless yoyo tween; a full blink takes twice durationSeconds, so 0.9 s
 * gives 1.8 s.
 */
#include "game/title/TitleAnimation.h"

#include "engine/ui/DisplayPreferences.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiTweens.h"

void TitleAnimation::Start() {
  engine::Image* image = titleText.Get();
  if (!image || engine::DisplayPreferences::reducedMotion()) return;
  blink_ = engine::DOFade(image, 0, durationSeconds)
               .SetEase(startTextType)
               .SetLoops(-1, engine::LoopType::Yoyo);
}
