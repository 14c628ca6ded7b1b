#pragma once
// Pictures made in code for render tests.
#include <cmath>
#include <vector>

#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"

namespace engine::test {

/// A solid square texture.
inline TexturePtr SolidTexture(int size, Color c) {
  std::vector<uint8_t> px(static_cast<size_t>(size) * size * 4);
  for (size_t i = 0; i < px.size(); i += 4) {
    px[i] = static_cast<uint8_t>(c.r * 255);
    px[i + 1] = static_cast<uint8_t>(c.g * 255);
    px[i + 2] = static_cast<uint8_t>(c.b * 255);
    px[i + 3] = static_cast<uint8_t>(c.a * 255);
  }
  return Texture::FromPixels(size, size, px.data());
}

/// A white disc filling a square texture, clear outside.
inline TexturePtr DiscTexture(int size) {
  std::vector<uint8_t> px(static_cast<size_t>(size) * size * 4, 0);
  float r = size * 0.5f;
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) {
      float dx = x + 0.5f - r, dy = y + 0.5f - r;
      if (dx * dx + dy * dy <= r * r) {
        uint8_t* p = &px[(static_cast<size_t>(y) * size + x) * 4];
        p[0] = p[1] = p[2] = p[3] = 255;
      }
    }
  return Texture::FromPixels(size, size, px.data());
}

/// A solid square sprite of `units` world units (100 pixels per unit).
inline SpritePtr SolidSprite(float units, Color c) {
  int px = static_cast<int>(units * 100);
  return Sprite::Create(SolidTexture(px, c));
}

}  // namespace engine::test
