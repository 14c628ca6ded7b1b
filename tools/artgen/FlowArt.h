#pragma once
// Splash and title screens, the footer bar, the advert backdrop and button, and the app icon.
#include "tools/artgen/PictureCatalogue.h"

namespace artgen {

class FlowArt {
 public:
  static void Add(PictureCatalogue& catalogue);
};

}  // namespace artgen
