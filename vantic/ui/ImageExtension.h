#pragma once
// Null-safe helpers on images: pictures from textures or sprites, colour and fill; textures on raw images.
#include "engine/core/Color.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"

namespace Vantic::Extensions {

class ImageExtension {
 public:
  /// Pixels per world unit of a sprite made from a whole texture.
  static constexpr float kDefaultPixelsPerUnit = 100.0f;

  /// Shows the whole texture (pivot in the centre) at `pixelPerUnit`; no texture clears the sprite.
  static void SetImage(engine::Image* image, const engine::TexturePtr& tex, float pixelPerUnit = kDefaultPixelsPerUnit);
  /// Shows the sprite.
  static void SetImage(engine::Image* image, engine::SpritePtr sprite);
  /// Shows the sprite and sizes the image to it.
  static void SetImageNativeSize(engine::Image* image, engine::SpritePtr sprite);
  /// Shows the texture on a raw image, sized to it unless `isSetNativeSize` is false.
  static void SetRawImage(engine::RawImage* image, engine::TexturePtr tex, bool isSetNativeSize = true);
  static void SetColor(engine::Image* image, engine::Color color);
  static void SetFillAmount(engine::Image* image, float amount);
  /// Clears the sprite and lets its loaded picture go (the loader forgets assets nobody holds).
  static void UnloadAsset(engine::Image* image);
};

}  // namespace Vantic::Extensions
