#pragma once
// Menus, help catalogue buttons and pictures, tutorial pages and the common dialog parts.
#include "tools/artgen/PictureCatalogue.h"

namespace artgen {

class MenuArt {
 public:
  static void Add(PictureCatalogue& catalogue);
};

}  // namespace artgen
