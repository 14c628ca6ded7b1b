#pragma once
// The Library: section labels per album stage, tile frames, silhouette, hearts, badges, lock plate
// and background.
#include "tools/artgen/MasterContent.h"
#include "tools/artgen/PictureCatalogue.h"

namespace artgen {

class LibraryArt {
 public:
  static void Add(PictureCatalogue& catalogue, const MasterContent& master);
};

}  // namespace artgen
