#pragma once
// Null-safe helpers on anything a canvas draws.
#include "engine/core/Color.h"
#include "engine/ui/Graphic.h"

namespace Vantic::Extensions {

class GraphicExtension {
 public:
  static void SetColor(engine::Graphic* graphic, engine::Color color) {
    if (graphic) graphic->SetColor(color);
  }
};

}  // namespace Vantic::Extensions
