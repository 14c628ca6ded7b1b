#pragma once
// The Home aquarium: background, the six decorations (one per level), their reward cards and the
// creatures' talk sign.
#include "tools/artgen/PictureCatalogue.h"

namespace artgen {

class HomeArt {
 public:
  static void Add(PictureCatalogue& catalogue);
};

}  // namespace artgen
