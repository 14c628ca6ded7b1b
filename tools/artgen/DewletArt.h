#pragma once
// The species pictures: 53 soft, big-eyed creatures in one style, coloured by type, with body,
// ears, pattern, face and ornaments chosen per species so that no two look alike.
#include <cairo.h>

#include "tools/artgen/MasterContent.h"
#include "tools/artgen/Paint.h"
#include "tools/artgen/PictureCatalogue.h"

namespace artgen {

// The design choices of one species (all derived from its id, type and rarity).
struct DewletLook {
  int id = 0;
  int type = 0;
  int rare = 1;
  int shape = 0;
  int ears = 0;
  int pattern = 0;
  int eyes = 0;
  int mouth = 0;
  int tail = 0;
  int clip = 0;       // small head ornament, 0 = none
  bool gem = false;
  bool neckpiece = false;
  bool wings = false;
  bool halo = false;
  int sparkles = 0;
  bool glow = false;
};

// The look of a species; distinct species get distinct (shape, ears) pairs.
DewletLook LookFor(const SpeciesInfo& species);

// The base colour of a type (the legend type's gold).
Rgba TypeColor(int type);

// Draws a species into a 256 x 256 area at the origin (scaled by the caller for other sizes).
void DrawDewlet(cairo_t* cr, const DewletLook& look, tools::Rng& rng);

// A plain dark silhouette of a species (for hidden creatures), same layout as DrawDewlet.
void DrawDewletSilhouette(cairo_t* cr, const DewletLook& look, Rgba color);

class DewletArt {
 public:
  // Adds "Dewlet/Sprites/NNN" for every species, the speech and emotion bubbles and the type icons.
  static void Add(PictureCatalogue& catalogue, const MasterContent& master);
};

}  // namespace artgen
