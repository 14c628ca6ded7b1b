#pragma once
// Shows a whole texture (or the part of it named by uvRect) over its rectangle, without a
// sprite: for pictures made at run time or downloaded, which have no sprite sheet.
#include "engine/render/Rect.h"
#include "engine/render/Texture.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/ILayoutElement.h"

namespace engine {

class RawImage : public Graphic, public ILayoutElement {
 public:
  const TexturePtr& texture() const { return texture_; }
  /// The picture shown; without one the rectangle is drawn in its colour.
  void SetTexture(TexturePtr t) { texture_ = std::move(t); }
  /// The part of the texture shown, in 0..1 texture coordinates (v upwards); the whole by default.
  const Rect& uvRect() const { return uvRect_; }
  void SetUvRect(Rect r) { uvRect_ = r; }

  /// Sizes the rectangle to the shown part of the texture in pixels.
  void SetNativeSize();

  void PopulateMesh(UIMesh& mesh) override;
  Texture* mainTexture() override { return texture_.get(); }

  float preferredWidth() const override;
  float preferredHeight() const override;

 private:
  TexturePtr texture_;
  Rect uvRect_{0, 0, 1, 1};
};

}  // namespace engine
