/*
 * Draws each shape from a signed distance: the public functions clamp their sizes and pass a
 * distance formula to one shared routine, which turns distance into alpha pixel by pixel, builds
 * the sprite and caches it under shape, size and colour. A repeated request returns the cached
 * sprite without drawing.
 */
#include "game/collect/FieldShapes.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <map>
#include <string>
#include <tuple>
#include <vector>

#include "engine/core/Mathf.h"
#include "engine/render/Texture.h"

namespace {

using Key = std::tuple<int, int, int, int, uint32_t>;

// Rounds each channel to a byte, so 0.5 becomes 128; colours that round alike share a key and
// therefore a picture.
uint32_t Pack(engine::Color c) {
  auto b = [](float v) { return static_cast<uint32_t>(engine::Mathf::Clamp01(v) * 255.0f + 0.5f); };
  return b(c.r) << 24 | b(c.g) << 16 | b(c.b) << 8 | b(c.a);
}

// Coverage of a pixel by a shape, from its signed distance (negative inside).
float Coverage(float distance) { return engine::Mathf::Clamp01(0.5f - distance); }

template <class F>
engine::SpritePtr Make(const Key& key, int w, int h, engine::Color color, const char* name, F distance) {
  // The cache lives inside a template, so each distance lambda type has a map of its own.
  static std::map<Key, engine::SpritePtr> cache;
  if (auto it = cache.find(key); it != cache.end()) return it->second;
  std::vector<uint8_t> px(static_cast<size_t>(w) * static_cast<size_t>(h) * 4, 0);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      // Samples at the pixel's centre: half a pixel inside the outline gives full coverage, on it
      // half, half a pixel outside none.
      const float a = Coverage(distance(static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f)) * color.a;
      if (a <= 0) continue;
      uint8_t* p = &px[(static_cast<size_t>(y) * static_cast<size_t>(w) + static_cast<size_t>(x)) * 4];
      p[0] = static_cast<uint8_t>(engine::Mathf::Clamp01(color.r) * 255);
      p[1] = static_cast<uint8_t>(engine::Mathf::Clamp01(color.g) * 255);
      p[2] = static_cast<uint8_t>(engine::Mathf::Clamp01(color.b) * 255);
      p[3] = static_cast<uint8_t>(a * 255);
    }
  auto sprite = engine::Sprite::Create(engine::Texture::FromPixels(w, h, px.data(), 0, name));
  cache.emplace(key, sprite);
  return sprite;
}

}  // namespace

engine::SpritePtr FieldShapes::Disc(int diameter, engine::Color color) {
  diameter = std::max(diameter, 2);
  const float r = static_cast<float>(diameter) * 0.5f;
  return Make({0, diameter, 0, 0, Pack(color)}, diameter, diameter, color, "disc", [r](float x, float y) {
    return std::sqrt((x - r) * (x - r) + (y - r) * (y - r)) - r;
  });
}

engine::SpritePtr FieldShapes::Ring(int diameter, int thickness, engine::Color color) {
  diameter = std::max(diameter, 2);
  const float r = static_cast<float>(diameter) * 0.5f;
  const float half = static_cast<float>(std::max(thickness, 1)) * 0.5f;
  return Make({1, diameter, thickness, 0, Pack(color)}, diameter, diameter, color, "ring", [r, half](float x, float y) {
    const float d = std::sqrt((x - r) * (x - r) + (y - r) * (y - r));
    // Measured from the middle of the band: diameter 10 and thickness 2 put that at 4 from the
    // centre, so 3 to 5 counts as inside.
    return std::fabs(d - (r - half)) - half;
  });
}

engine::SpritePtr FieldShapes::Box(int width, int height, int radius, engine::Color color) {
  width = std::max(width, 1);
  height = std::max(height, 1);
  const float w = static_cast<float>(width), h = static_cast<float>(height);
  // Capped at half the shorter side: a radius of 30 on a 40 by 20 box becomes 10.
  const float rad = engine::Mathf::Clamp(static_cast<float>(radius), 0.0f, std::min(w, h) * 0.5f);
  return Make({2, width, height, radius, Pack(color)}, width, height, color, "box", [w, h, rad](float x, float y) {
    const float cx = engine::Mathf::Clamp(x, rad, w - rad), cy = engine::Mathf::Clamp(y, rad, h - rad);
    const float d = std::sqrt((x - cx) * (x - cx) + (y - cy) * (y - cy));
    // With radius 0 the nearest point is the pixel itself and d is 0 inside, which would give half
    // coverage, hence the fixed -1 and 1.
    return rad > 0 ? d - rad : (x < 0 || y < 0 || x > w || y > h ? 1.0f : -1.0f);
  });
}
