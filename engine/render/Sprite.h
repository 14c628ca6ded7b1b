#pragma once
// A part of a texture shown in the world: the region (in texture pixels, counted from the
// bottom-left), the pivot (normalised inside the region, (0.5, 0.5) is the centre) and the number
// of texture pixels per world unit. Sprites are plain shared values, not engine objects.
#include <memory>
#include <string>

#include "engine/core/Vector2.h"
#include "engine/render/Rect.h"
#include "engine/render/Texture.h"

namespace engine {

class Sprite {
 public:
  /// A sprite over `rect` of `texture`; nullptr (logged) when there is no texture or the region
  /// leaves the texture or has no area, or pixelsPerUnit is not positive.
  static std::shared_ptr<Sprite> Create(TexturePtr texture, const Rect& rect, Vector2 pivot = {0.5f, 0.5f},
                                        float pixelsPerUnit = 100.0f, std::string name = {});
  /// A sprite over the whole texture.
  static std::shared_ptr<Sprite> Create(TexturePtr texture, Vector2 pivot = {0.5f, 0.5f},
                                        float pixelsPerUnit = 100.0f, std::string name = {});

  const TexturePtr& texture() const { return texture_; }
  /// Region in texture pixels, bottom-left origin.
  const Rect& rect() const { return rect_; }
  /// Pivot, normalised inside the region.
  Vector2 pivot() const { return pivot_; }
  float pixelsPerUnit() const { return ppu_; }
  const std::string& name() const { return name_; }
  /// Size in world units.
  Vector2 size() const { return {rect_.width / ppu_, rect_.height / ppu_}; }
  /// The region as texture coordinates (bottom-left origin).
  Rect uv() const;
  /// Local-space corners (world units, before the object's transform): bottom-left and top-right.
  Vector2 localMin() const { return {-pivot_.x * rect_.width / ppu_, -pivot_.y * rect_.height / ppu_}; }
  Vector2 localMax() const { return localMin() + size(); }

 private:
  Sprite() = default;
  TexturePtr texture_;
  Rect rect_;
  Vector2 pivot_;
  float ppu_ = 100;
  std::string name_;
};

using SpritePtr = std::shared_ptr<Sprite>;

}  // namespace engine
