#pragma once
// Shows a sprite (or, without one, a plain rectangle of its colour) over its rectangle: whole,
// or filled in part — a bar from one edge or a pie around the centre — by fillAmount.
#include "engine/render/Sprite.h"
#include "engine/ui/FillGeometry.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/ILayoutElement.h"

namespace engine {

class Image : public Graphic, public ILayoutElement {
 public:
  enum class Type { Simple, Filled };
  using FillMethod = engine::FillMethod;
  using OriginHorizontal = engine::OriginHorizontal;
  using OriginVertical = engine::OriginVertical;
  using Origin360 = engine::Origin360;

  const SpritePtr& sprite() const { return sprite_; }
  void SetSprite(SpritePtr s) { sprite_ = std::move(s); }
  /// Shown instead of the sprite while set (selectables' sprite swap).
  const SpritePtr& overrideSprite() const { return overrideSprite_; }
  void SetOverrideSprite(SpritePtr s) { overrideSprite_ = std::move(s); }
  /// The sprite being shown.
  const SpritePtr& activeSprite() const { return overrideSprite_ ? overrideSprite_ : sprite_; }

  Type type() const { return type_; }
  void SetType(Type t) { type_ = t; }
  /// Keeps the sprite's proportions inside the rectangle (placed by the pivot).
  bool preserveAspect() const { return preserveAspect_; }
  void SetPreserveAspect(bool v) { preserveAspect_ = v; }
  FillMethod fillMethod() const { return fill_.method; }
  void SetFillMethod(FillMethod m) { fill_.method = m; }
  /// Start of the fill: an OriginHorizontal, OriginVertical or Origin360 value by fill method.
  int fillOrigin() const { return fill_.origin; }
  void SetFillOrigin(int o) { fill_.origin = o; }
  bool fillClockwise() const { return fill_.clockwise; }
  void SetFillClockwise(bool v) { fill_.clockwise = v; }
  /// Filled part, clamped to [0, 1] (a non-number reads as 0).
  float fillAmount() const { return fill_.amount; }
  void SetFillAmount(float v);

  /// Sizes the rectangle to the sprite's pixel size.
  void SetNativeSize();

  void PopulateMesh(UIMesh& mesh) override;
  Texture* mainTexture() override;

  float preferredWidth() const override;
  float preferredHeight() const override;

 private:
  SpritePtr sprite_;
  SpritePtr overrideSprite_;
  Type type_ = Type::Simple;
  bool preserveAspect_ = false;
  FillSettings fill_;
};

}  // namespace engine
