/*
 * Plays one icon's blink and rise each time it is enabled and stops both when it is disabled, so a
 * pooled icon can be used again and again. The end of the rise calls Action, through which the
 * owner takes the icon back.
 */
#include "game/search/SearchAnimation.h"

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/tween/TransformTweens.h"
#include "engine/ui/Image.h"
#include "game/data/SearchDeffine.h"

void SearchAnimation::OnEnable() { PlayAnimation(); }

void SearchAnimation::OnDisable() {
  blink_.Kill();
  rise_.Kill();
}

void SearchAnimation::PlayAnimation() {
  blink_.Kill();
  rise_.Kill();
  if (engine::Image* image = flashImage.Get()) {
    if (!images.empty()) image->SetSprite(images[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(images.size())))]);
    // A killed blink can leave any alpha behind, so the fade has to start from full again.
    engine::Color c = image->color();
    c.a = 1;
    image->SetColor(c);
    engine::Ref<engine::Image> ref(image);
    blink_ = engine::DOFade(
                 image, [ref] { return ref ? ref->color() : engine::Color::clear(); },
                 [ref](engine::Color col) {
                   if (ref) ref->SetColor(col);
                 },
                 0.0f, durationSeconds)
                 .SetEase(flashEaseType)
                 .SetLoops(-1, engine::LoopType::Yoyo);
  }
  engine::Ref<SearchAnimation> self(this);
  // The goal is relative to the present height, so the icon must be put in place before it is
  // enabled.
  const float top = transform()->localPosition().y + SearchDeffine::BACKGROUND_MOVE_Y * UNITS_PER_WORLD;
  rise_ = engine::DOLocalMoveY(transform(), top, SearchDeffine::BACKGROUND_MOVE_SECOND).SetEase(engine::Ease::Linear)
              .OnComplete([self] {
                if (self && self->Action) self->Action();
              });
}
