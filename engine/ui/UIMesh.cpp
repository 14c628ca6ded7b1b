/*
 * Sums triangle areas as half the absolute cross product of two edges, so winding does not matter.
 */
#include "engine/ui/UIMesh.h"

#include <cmath>

namespace engine {

float UIMesh::Area() const {
  float area = 0;
  // An incomplete trailing triple is skipped; no indices give 0.
  for (size_t i = 0; i + 2 < indices.size(); i += 3) {
    Vector2 a = vertices[static_cast<size_t>(indices[i])].position;
    Vector2 b = vertices[static_cast<size_t>(indices[i + 1])].position;
    Vector2 c = vertices[static_cast<size_t>(indices[i + 2])].position;
    area += std::fabs((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y)) * 0.5f;
  }
  return area;
}

}  // namespace engine
