#pragma once
// The full list of pictures the game loads.
#include "tools/artgen/MasterContent.h"
#include "tools/artgen/PictureCatalogue.h"

namespace artgen {

PictureCatalogue BuildArtCatalogue(const MasterContent& master);

}  // namespace artgen
