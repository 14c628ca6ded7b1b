/*
 * Computes and applies a scale that shrinks the field on screens taller in proportion than the
 * design.
 */
#include "game/collect/CollectSpriteScaler.h"

#include "engine/core/Transform.h"
#include "engine/render/Screen.h"

float CollectSpriteScaler::ScaleFor(int width, int height) {
  if (width <= 0 || height <= 0) return 1.0f;
  const float design = targetScreenHeight / targetScreenWidth;
  const float screen = static_cast<float>(height) / static_cast<float>(width);
  if (design > screen) return 1.0f;
  // For 1024 × 768: 0.562 / 0.75, about 0.75.
  return design / screen;
}

void CollectSpriteScaler::Initialize() {
  const float k = ScaleFor(engine::Screen::width(), engine::Screen::height());
  // Multiplies the current scale, so a second call would shrink the field again.
  transform()->SetLocalScale(transform()->localScale() * k);
}
