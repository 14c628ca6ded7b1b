/*
 * Collects pictures under unique paths, renders each through its draw callback and encodes
 * surfaces as PNG bytes in memory.
 */
#include "tools/artgen/PictureCatalogue.h"

#include <stdexcept>

namespace artgen {

void PictureCatalogue::Add(std::string path, int width, int height,
                           std::function<void(cairo_t*, tools::Rng&)> draw) {
  for (const auto& p : pictures_)
    if (p.path == path) throw std::logic_error("picture listed twice: " + path);
  pictures_.push_back(Picture{std::move(path), width, height, std::move(draw)});
}

// The caller owns the returned surface and must destroy it.
cairo_surface_t* RenderPicture(const Picture& picture, uint64_t seed) {
  cairo_surface_t* surface =
      cairo_image_surface_create(CAIRO_FORMAT_ARGB32, picture.width, picture.height);
  cairo_t* cr = cairo_create(surface);
  cairo_set_antialias(cr, CAIRO_ANTIALIAS_BEST);
  // Each picture gets a fresh generator seeded from its path and the seed, so rendering order does
  // not affect the result.
  tools::Rng rng(tools::HashName(picture.path, seed));
  picture.draw(cr, rng);
  // Cairo errors stick to the context, so one check here covers the surface creation and all
  // drawing calls.
  if (cairo_status(cr) != CAIRO_STATUS_SUCCESS)
    throw std::runtime_error("drawing failed for " + picture.path + ": " +
                             cairo_status_to_string(cairo_status(cr)));
  cairo_destroy(cr);
  cairo_surface_flush(surface);
  return surface;
}

namespace {
// Called repeatedly with successive chunks; closure is the string in EncodePng.
cairo_status_t AppendBytes(void* closure, const unsigned char* data, unsigned int length) {
  static_cast<std::string*>(closure)->append(reinterpret_cast<const char*>(data), length);
  return CAIRO_STATUS_SUCCESS;
}
}  // namespace

std::string EncodePng(cairo_surface_t* surface) {
  std::string bytes;
  cairo_status_t st = cairo_surface_write_to_png_stream(surface, AppendBytes, &bytes);
  if (st != CAIRO_STATUS_SUCCESS)
    throw std::runtime_error(std::string("PNG encoding failed: ") + cairo_status_to_string(st));
  return bytes;
}

}  // namespace artgen
