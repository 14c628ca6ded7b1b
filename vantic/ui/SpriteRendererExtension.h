#pragma once
// Null-safe helpers on sprite renderers.
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"

namespace Vantic::Extensions {

class SpriteRendererExtension {
 public:
  static void SetSprite(engine::SpriteRenderer* renderer, engine::SpritePtr sprite) {
    if (renderer) renderer->SetSprite(std::move(sprite));
  }
  /// Width of the world-space box around the shown sprite (0 without a renderer or sprite).
  static float GetWidth(const engine::SpriteRenderer* renderer);
  /// Height of the world-space box around the shown sprite (0 without a renderer or sprite).
  static float GetHeight(const engine::SpriteRenderer* renderer);

 private:
  static engine::Vector2 BoundsSize(const engine::SpriteRenderer* renderer);
};

}  // namespace Vantic::Extensions
