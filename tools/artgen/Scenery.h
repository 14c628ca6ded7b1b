#pragma once
// Landscapes shared by the stage backgrounds, the Search screen and the aquarium: each fills a
// w x h area at the origin.
#include <cairo.h>

#include "tools/common/Rng.h"

namespace artgen {

enum class Scene { Forest, Seaside, Wonderland, Aquarium };

void DrawScenery(cairo_t* cr, Scene scene, double w, double h, tools::Rng& rng);

// The scene of a stage (1 the candy coast, 2 the drop forest, 3 the wonderland).
Scene StageScene(int stage);

}  // namespace artgen
