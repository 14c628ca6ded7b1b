#pragma once
// Every picture the game loads: its resource path, pixel size and the routine that draws it.
#include <cairo.h>

#include <functional>
#include <string>
#include <vector>

#include "tools/common/Rng.h"

namespace artgen {

struct Picture {
  std::string path;  // resource path without extension
  int width = 0;
  int height = 0;
  std::function<void(cairo_t*, tools::Rng&)> draw;
};

class PictureCatalogue {
 public:
  // Adds a picture; a path that is already listed is a programming error (throws).
  void Add(std::string path, int width, int height, std::function<void(cairo_t*, tools::Rng&)> draw);
  const std::vector<Picture>& pictures() const { return pictures_; }

 private:
  std::vector<Picture> pictures_;
};

// Draws one picture on a fresh transparent surface; the random stream depends only on the seed and
// the picture's path. The caller owns the returned surface.
cairo_surface_t* RenderPicture(const Picture& picture, uint64_t seed);

// Encodes a surface as PNG bytes.
std::string EncodePng(cairo_surface_t* surface);

}  // namespace artgen
