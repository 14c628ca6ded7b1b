#pragma once
// The look of the full-screen fade: the screen covered in the fade image's colour except for a
// circular hole around the centre whose radius follows "_FadeSize" (15: the hole shows the whole
// screen, 0: no hole, between: the circle shrinks towards the centre). Drawn with the renderer's
// triangle geometry by the fade image's material.
#include <vector>

#include "engine/core/Color.h"
#include "engine/render/Rect.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Material.h"

namespace Fade {

class FadeIris {
 public:
  /// A material whose drawing reads "_FadeSize" (starts at 15: nothing covered).
  static engine::MaterialPtr CreateMaterial();
  /// Triangles covering `area` outside the hole for `fadeSize` (no triangles when nothing is
  /// covered).
  static void Build(const engine::Rect& area, float fadeSize, engine::Color color, std::vector<engine::Vertex>& out);
  /// Radius of the hole in pixels for `fadeSize` in `area`.
  static float HoleRadius(const engine::Rect& area, float fadeSize);
};

}  // namespace Fade
