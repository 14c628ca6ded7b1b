#pragma once
// Packs named pictures of the catalogue into one texture with a name table beside it (the
// engine's SpriteAtlas reads both): `<path>.png` and `<path>.txt`. A screen that draws many of
// these pictures then binds one texture instead of one per picture.
//
// Table format: the line "dewlets-atlas 1", then "<name> <x> <y> <width> <height>" per sprite,
// in texture pixels counted from the bottom-left corner.
#include <cstdint>
#include <string>
#include <vector>

#include "tools/artgen/PictureCatalogue.h"

namespace artgen {

struct AtlasMember {
  std::string name;    // the sprite's name in the atlas
  int width = 0;       // size in the atlas (the picture is scaled to it)
  int height = 0;
  std::string source;  // the picture's resource path (empty: the same as name)
  bool silhouette = false;  // only the picture's outline, filled with one flat colour
  const std::string& picture() const { return source.empty() ? name : source; }
};

struct AtlasDefinition {
  std::string path;  // resource path of the atlas (without extension)
  std::vector<AtlasMember> members;
};

struct PackedAtlas {
  std::string png;    // encoded texture
  std::string table;  // the name table
  int width = 0, height = 0;
};

// The atlases the game loads: the Library's tiles (species pictures at tile size and their
// silhouettes "Library/Silhouettes/NNN", frames, hearts, badges and section labels).
std::vector<AtlasDefinition> BuildAtlasDefinitions(const PictureCatalogue& catalogue);

// Draws every member (as RenderPicture would, then scaled) into rows of one texture at most
// `maxWidth` wide, tallest first, with 2 transparent pixels between sprites. Throws when a
// member is not in the catalogue.
PackedAtlas PackAtlas(const AtlasDefinition& atlas, const PictureCatalogue& catalogue, uint64_t seed,
                      int maxWidth = 2048);

}  // namespace artgen
