/*
 * Measures a sprite's extent along the world x and y axes; GetWidth and GetHeight each run the
 * full corner pass and keep one axis.
 */
#include "vantic/ui/SpriteRendererExtension.h"

#include <algorithm>
#include <limits>

#include "engine/core/Transform.h"

namespace Vantic::Extensions {

engine::Vector2 SpriteRendererExtension::BoundsSize(const engine::SpriteRenderer* renderer) {
  if (!renderer || !renderer->sprite()) return {};
  const engine::Sprite& s = *renderer->sprite();
  const engine::Vector2 lo = s.localMin();
  const engine::Vector2 hi = s.localMax();
  // The axis-aligned box of the sprite's four corners in the world, so rotation and scale
  // up the hierarchy count.
  float minX = std::numeric_limits<float>::max(), minY = minX;
  // lowest() is the most negative float; min() is a tiny positive one and would win over corners
  // at negative coordinates.
  float maxX = std::numeric_limits<float>::lowest(), maxY = maxX;
  // Two opposite corners are not enough: a 2 by 2 square centred on its pivot and turned 45
  // degrees puts lo and hi at the same x, giving width 0 instead of about 2.83.
  for (engine::Vector2 c : {lo, engine::Vector2{hi.x, lo.y}, hi, engine::Vector2{lo.x, hi.y}}) {
    engine::Vector3 w = renderer->transform()->TransformPoint({c.x, c.y, 0});
    minX = std::min(minX, w.x);
    maxX = std::max(maxX, w.x);
    minY = std::min(minY, w.y);
    maxY = std::max(maxY, w.y);
  }
  return {maxX - minX, maxY - minY};
}

float SpriteRendererExtension::GetWidth(const engine::SpriteRenderer* renderer) { return BoundsSize(renderer).x; }

float SpriteRendererExtension::GetHeight(const engine::SpriteRenderer* renderer) { return BoundsSize(renderer).y; }

}  // namespace Vantic::Extensions
