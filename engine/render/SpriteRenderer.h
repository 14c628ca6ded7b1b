#pragma once
// Shows a sprite in the world at its object's transform, seen through the main camera.
// Draw order: sorting layer, then sorting order (higher in front), then depth (larger z is
// further away, drawn first), then hierarchy order.
#include <array>
#include <memory>
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Color.h"
#include "engine/core/Vector2.h"
#include "engine/render/Sprite.h"

namespace engine {

class Camera;
class Renderer;
namespace detail {
class MaskComposite;
}

/// How a renderer relates to sprite masks.
enum class SpriteMaskInteraction {
  None,               // masks do not affect it
  VisibleInsideMask,  // only the part inside its sprite mask shows (nothing without a mask)
};

class SpriteRenderer : public Behaviour {
 public:
  SpriteRenderer();
  ~SpriteRenderer() override;

  const SpritePtr& sprite() const { return sprite_; }
  /// Shows `sprite` (null shows nothing).
  void SetSprite(SpritePtr sprite) { sprite_ = std::move(sprite); }
  /// Tint and alpha; multiplies the sprite's pixels.
  Color color() const { return color_; }
  void SetColor(Color c) { color_ = c; }
  bool flipX() const { return flipX_; }
  bool flipY() const { return flipY_; }
  /// Mirrors the sprite about its pivot.
  void SetFlipX(bool v) { flipX_ = v; }
  void SetFlipY(bool v) { flipY_ = v; }
  /// Order within the sorting layer; higher draws in front.
  int sortingOrder() const { return sortingOrder_; }
  void SetSortingOrder(int order) { sortingOrder_ = order; }
  const std::string& sortingLayerName() const { return sortingLayer_; }
  /// Puts the renderer on a named sorting layer (an unknown name is logged and sorts as "Default").
  void SetSortingLayerName(std::string name);
  /// Position of the renderer's sorting layer (back = 0).
  int sortingLayerValue() const;
  SpriteMaskInteraction maskInteraction() const { return maskInteraction_; }
  void SetMaskInteraction(SpriteMaskInteraction m) { maskInteraction_ = m; }

  /// Where the sprite's bottom-left, bottom-right, top-right and top-left corners land on screen
  /// through `camera` (a flip moves them). False when there is no sprite.
  bool ScreenCorners(const Camera& camera, std::array<Vector2, 4>& out) const;
  /// Draws the sprite through `camera` (the world pass calls this).
  void Draw(Renderer& renderer, const Camera& camera);
  /// Times the masked picture of this renderer was made (it is kept while nothing moves).
  int maskCompositions() const;

 private:
  SpritePtr sprite_;
  Color color_ = Color::white();
  std::string sortingLayer_ = "Default";
  int sortingOrder_ = 0;
  bool flipX_ = false;
  bool flipY_ = false;
  SpriteMaskInteraction maskInteraction_ = SpriteMaskInteraction::None;
  std::unique_ptr<detail::MaskComposite> composite_;  // made on first masked draw
};

}  // namespace engine
