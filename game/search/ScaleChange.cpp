/*
 * Keeps an object pulsing with two scale tweens that start each other on completion; the tested
 * Ref ends the chain once the component is gone.
 */
#include "game/search/ScaleChange.h"

#include "engine/core/Ref.h"
#include "engine/tween/TransformTweens.h"

void ScaleChange::ScaleUp() {
  engine::Ref<ScaleChange> self(this);
  engine::DOScale(transform(), engine::Vector3{1.3f, 1.3f, 0}, 2.0f).OnComplete([self] {
    if (self) self->ScaleDown();
  });
}

void ScaleChange::ScaleDown() {
  engine::Ref<ScaleChange> self(this);
  engine::DOScale(transform(), engine::Vector3{1, 1, 0}, 2.0f).OnComplete([self] {
    if (self) self->ScaleUp();
  });
}
