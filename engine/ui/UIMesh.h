#pragma once
// Triangles a graphic hands to its canvas: positions in the graphic's local rectangle space,
// texture coordinates (0..1, v upwards) and a colour per vertex.
#include <cstdint>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Vector2.h"
#include "engine/render/Rect.h"

namespace engine {

struct UIVertex {
  Vector2 position;
  Vector2 uv;
  Color color;
};

struct UIMesh {
  std::vector<UIVertex> vertices;
  std::vector<int> indices;  // three per triangle

  void Clear() {
    vertices.clear();
    indices.clear();
  }
  bool empty() const { return indices.empty(); }
  /// Adds one vertex; returns its index.
  int AddVertex(Vector2 position, Vector2 uv, Color color) {
    vertices.push_back({position, uv, color});
    return static_cast<int>(vertices.size()) - 1;
  }
  void AddTriangle(int a, int b, int c) {
    indices.push_back(a);
    indices.push_back(b);
    indices.push_back(c);
  }
  /// Adds the rectangle `r` textured with `uv`. Corners go bottom-left, bottom-right, top-right,
  /// top-left, and both triangles start at the top-left: the order the software renderer
  /// recognises as a plain rectangle and copies without rasterising triangles.
  void AddQuad(const Rect& r, const Rect& uv, Color color) {
    int i0 = AddVertex(r.position(), uv.position(), color);
    int i1 = AddVertex({r.xMax(), r.yMin()}, {uv.xMax(), uv.yMin()}, color);
    int i2 = AddVertex({r.xMax(), r.yMax()}, {uv.xMax(), uv.yMax()}, color);
    int i3 = AddVertex({r.xMin(), r.yMax()}, {uv.xMin(), uv.yMax()}, color);
    AddTriangle(i3, i0, i1);
    AddTriangle(i3, i1, i2);
  }
  /// Total area covered by the triangles (overlaps counted twice).
  float Area() const;
};

}  // namespace engine
