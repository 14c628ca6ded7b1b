#pragma once
// The Search screen: background, stage buttons, spot buttons, the lock overlay, the cloud, its
// wind backdrop and the drifting icons.
#include "tools/artgen/MasterContent.h"
#include "tools/artgen/PictureCatalogue.h"

namespace artgen {

class SearchArt {
 public:
  static void Add(PictureCatalogue& catalogue, const MasterContent& master);
};

}  // namespace artgen
