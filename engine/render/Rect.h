#pragma once
// An axis-aligned rectangle: x and y are its minimum corner. On screen the y axis points up
// (origin at the bottom-left), the same as in the world.
#include <algorithm>

#include "engine/core/Vector2.h"

namespace engine {

struct Rect {
  float x = 0, y = 0, width = 0, height = 0;

  constexpr Rect() = default;
  constexpr Rect(float x_, float y_, float w_, float h_) : x(x_), y(y_), width(w_), height(h_) {}

  /// Rectangle spanning two corners given in any order.
  static constexpr Rect MinMax(float xmin, float ymin, float xmax, float ymax) {
    return {std::min(xmin, xmax), std::min(ymin, ymax), std::max(xmin, xmax) - std::min(xmin, xmax),
            std::max(ymin, ymax) - std::min(ymin, ymax)};
  }

  constexpr float xMin() const { return x; }
  constexpr float yMin() const { return y; }
  constexpr float xMax() const { return x + width; }
  constexpr float yMax() const { return y + height; }
  constexpr Vector2 position() const { return {x, y}; }
  constexpr Vector2 size() const { return {width, height}; }
  constexpr Vector2 center() const { return {x + width * 0.5f, y + height * 0.5f}; }
  /// True when the rectangle covers no area.
  constexpr bool empty() const { return width <= 0 || height <= 0; }

  /// True when p lies inside (minimum edges inclusive, maximum edges exclusive).
  constexpr bool Contains(Vector2 p) const { return p.x >= x && p.x < xMax() && p.y >= y && p.y < yMax(); }
  /// True when the two rectangles share some area.
  constexpr bool Overlaps(const Rect& o) const {
    return o.xMax() > x && o.x < xMax() && o.yMax() > y && o.y < yMax();
  }
  /// The common part of two rectangles (empty, with zero size, when they do not overlap).
  static constexpr Rect Intersect(const Rect& a, const Rect& b) {
    float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
    float x1 = std::min(a.xMax(), b.xMax()), y1 = std::min(a.yMax(), b.yMax());
    if (x1 <= x0 || y1 <= y0) return {x0, y0, 0, 0};
    return {x0, y0, x1 - x0, y1 - y0};
  }
  constexpr bool operator==(const Rect&) const = default;
};

}  // namespace engine
