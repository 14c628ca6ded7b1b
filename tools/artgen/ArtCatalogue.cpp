/*
 * Gathers every art group's pictures in one catalogue, handing it to each group in turn.
 */
#include "tools/artgen/ArtCatalogue.h"

#include "tools/artgen/BubbleArt.h"
#include "tools/artgen/CandyArt.h"
#include "tools/artgen/CollectArt.h"
#include "tools/artgen/DewletArt.h"
#include "tools/artgen/FlowArt.h"
#include "tools/artgen/HomeArt.h"
#include "tools/artgen/LibraryArt.h"
#include "tools/artgen/MenuArt.h"
#include "tools/artgen/ResultArt.h"
#include "tools/artgen/SearchArt.h"

namespace artgen {

// Each call starts with an empty catalogue and returns it by value; master is passed on as const
// to the groups that need it.
PictureCatalogue BuildArtCatalogue(const MasterContent& master) {
  PictureCatalogue c;
  DewletArt::Add(c, master);
  BubbleArt::Add(c, master);
  CandyArt::Add(c, master);
  CollectArt::Add(c, master);
  ResultArt::Add(c);
  HomeArt::Add(c);
  SearchArt::Add(c, master);
  LibraryArt::Add(c, master);
  MenuArt::Add(c);
  FlowArt::Add(c);
  return c;
}

}  // namespace artgen
