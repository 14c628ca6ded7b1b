#pragma once
// The candy grains of the sieve ("Collects/Sands/..."): ordinary grains in three colours, one
// grain style per stage, the grains that hide a Dewlet, each in three sizes; and the sparkles.
#include "tools/artgen/MasterContent.h"
#include "tools/artgen/PictureCatalogue.h"

namespace artgen {

class CandyArt {
 public:
  static void Add(PictureCatalogue& catalogue, const MasterContent& master);
};

}  // namespace artgen
