#pragma once
// The sifting screen: sieve, stage backgrounds, the four rarity frames, slot marks, clock, logos,
// the level-phone notice, the shake warning and the round's buttons.
#include "tools/artgen/MasterContent.h"
#include "tools/artgen/PictureCatalogue.h"

namespace artgen {

class CollectArt {
 public:
  static void Add(PictureCatalogue& catalogue, const MasterContent& master);
};

}  // namespace artgen
