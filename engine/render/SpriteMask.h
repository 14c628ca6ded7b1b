#pragma once
// Limits where masked sprites show: a renderer set to VisibleInsideMask shows only over the
// pixels of the mask's sprite whose alpha reaches the cutoff. The mask itself is not drawn.
// A masked renderer is governed by the nearest mask: one on its own object, else on a sibling
// object or its parent, then the same one level further up, and so on. So a creature's mask
// governs the creature's own parts and never another creature's.
#include <array>

#include "engine/core/Behaviour.h"
#include "engine/core/Vector2.h"
#include "engine/render/Sprite.h"

namespace engine {

class Camera;
class SpriteRenderer;

class SpriteMask : public Behaviour {
 public:
  const SpritePtr& sprite() const { return sprite_; }
  /// The shape of the mask (null: the mask hides everything it governs).
  void SetSprite(SpritePtr sprite) { sprite_ = std::move(sprite); }
  /// Pixels with alpha at or above this (0-1) belong to the mask.
  float alphaCutoff() const { return alphaCutoff_; }
  void SetAlphaCutoff(float c);

  /// The enabled mask on an active object that governs `renderer`, or nullptr.
  static SpriteMask* FindFor(const SpriteRenderer& renderer);
  /// Where the corners of the mask's sprite (bottom-left, bottom-right, top-right, top-left) land
  /// on screen through `camera`. False when the mask has no sprite.
  bool ScreenCorners(const Camera& camera, std::array<Vector2, 4>& out) const;

 private:
  SpritePtr sprite_;
  float alphaCutoff_ = 0.2f;
};

}  // namespace engine
