#pragma once
// The Result screen: advert-count pictures, badges, buttons, logo, background and dialog art.
#include "tools/artgen/PictureCatalogue.h"

namespace artgen {

class ResultArt {
 public:
  static void Add(PictureCatalogue& catalogue);
};

}  // namespace artgen
