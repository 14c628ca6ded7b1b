/*
 * Forwards to the engine's image setters after a null check on the image, so callers can pass a
 * component that may be absent. A null texture or sprite is not skipped.
 */
#include "vantic/ui/ImageExtension.h"

#include "engine/render/Rect.h"
#include "engine/resources/Resources.h"

namespace Vantic::Extensions {

void ImageExtension::SetImage(engine::Image* image, const engine::TexturePtr& tex, float pixelPerUnit) {
  if (!image) return;
  if (!tex) {
    image->SetSprite(nullptr);
    return;
  }
  // Covers the full texture in pixels: 256 x 128 at 100 pixels per unit makes a sprite of 2.56 x
  // 1.28 units.
  engine::Rect whole{0, 0, static_cast<float>(tex->width()), static_cast<float>(tex->height())};
  // Sprite::Create refuses (logged) a texture without area or a non-positive scale: no sprite.
  image->SetSprite(engine::Sprite::Create(tex, whole, {0.5f, 0.5f}, pixelPerUnit, tex->name()));
}

void ImageExtension::SetImage(engine::Image* image, engine::SpritePtr sprite) {
  if (image) image->SetSprite(std::move(sprite));
}

void ImageExtension::SetImageNativeSize(engine::Image* image, engine::SpritePtr sprite) {
  if (!image) return;
  image->SetSprite(std::move(sprite));
  // Must follow SetSprite, since the size is taken from the sprite the image holds at that moment.
  image->SetNativeSize();
}

void ImageExtension::SetRawImage(engine::RawImage* image, engine::TexturePtr tex, bool isSetNativeSize) {
  if (!image) return;
  image->SetTexture(std::move(tex));
  if (isSetNativeSize) image->SetNativeSize();
}

void ImageExtension::SetColor(engine::Image* image, engine::Color color) {
  if (image) image->SetColor(color);
}

void ImageExtension::SetFillAmount(engine::Image* image, float amount) {
  if (image) image->SetFillAmount(amount);
}

void ImageExtension::UnloadAsset(engine::Image* image) {
  if (!image || !image->sprite()) return;
  // The sprite is cleared before the unload, because a picture the image still holds would count
  // as used. An image without a sprite returns earlier and skips the unload.
  image->SetSprite(nullptr);
  engine::Resources::UnloadUnusedAssets();
}

}  // namespace Vantic::Extensions
