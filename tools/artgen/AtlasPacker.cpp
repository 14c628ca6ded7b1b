/*
 * Chooses which catalogue pictures share a texture and draws them into it. BuildAtlasDefinitions
 * selects members by path prefix, and PackAtlas sorts them, assigns positions row by row, then
 * renders each picture and writes its table line in the same pass. All positions are fixed before
 * drawing starts, because the surface size and the bottom-up table rows depend on the total
 * height.
 */
#include "tools/artgen/AtlasPacker.h"

#include <cairo.h>

#include <algorithm>
#include <map>
#include <sstream>
#include <stdexcept>

namespace artgen {

namespace {

constexpr int kGap = 2;  // keeps bilinear sampling of one sprite off its neighbours
constexpr int kTileSpecies = 160;  // a species picture's size on a Library tile

bool StartsWith(const std::string& s, const std::string& prefix) { return s.compare(0, prefix.size(), prefix) == 0; }

}  // namespace

std::vector<AtlasDefinition> BuildAtlasDefinitions(const PictureCatalogue& catalogue) {
  AtlasDefinition library{"Library/Atlas/library", {}};
  for (const auto& p : catalogue.pictures()) {
    if (StartsWith(p.path, "Dewlet/Sprites/")) {
      // Each species picture gives two members: the picture at tile size and a silhouette. The
      // silhouette is named after the last part of the path and keeps the full path as its source.
      library.members.push_back({p.path, kTileSpecies, kTileSpecies, {}, false});
      library.members.push_back({"Library/Silhouettes/" + p.path.substr(p.path.rfind('/') + 1), kTileSpecies,
                                 kTileSpecies, p.path, true});
    }
    else if (StartsWith(p.path, "Library/UI/") || StartsWith(p.path, "Library/Labels/"))
      library.members.push_back({p.path, p.width, p.height, {}, false});
  }
  return {library};
}

PackedAtlas PackAtlas(const AtlasDefinition& atlas, const PictureCatalogue& catalogue, uint64_t seed, int maxWidth) {
  std::map<std::string, const Picture*> byPath;
  for (const auto& p : catalogue.pictures()) byPath[p.path] = &p;
  struct Placed {
    const AtlasMember* member;
    int x = 0, y = 0;  // top-left, in pixels
  };
  std::vector<const AtlasMember*> order;
  for (const auto& m : atlas.members) {
    // Checked before any drawing, because the map lookup in the drawing loop would insert a null
    // pointer for an unknown path.
    if (!byPath.count(m.picture())) throw std::runtime_error("atlas " + atlas.path + ": no picture " + m.picture());
    // The gap counts here too, so with the default limit of 2048 the widest member allowed is
    // 2046.
    if (m.width + kGap > maxWidth) throw std::runtime_error("atlas " + atlas.path + ": " + m.name + " is too wide");
    order.push_back(&m);
  }
  // Tallest first, then by name, so the layout only depends on the members.
  std::stable_sort(order.begin(), order.end(), [](const AtlasMember* a, const AtlasMember* b) {
    return a->height != b->height ? a->height > b->height : a->name < b->name;
  });
  std::vector<Placed> placed;
  int x = 0, y = 0, rowHeight = 0, width = 0;
  for (const AtlasMember* m : order) {
    if (x + m->width > maxWidth) {
      x = 0;
      y += rowHeight + kGap;
      rowHeight = 0;
    }
    placed.push_back({m, x, y});
    x += m->width + kGap;
    rowHeight = std::max(rowHeight, m->height);
    // x already includes the gap after this sprite, which is taken off again so that no empty
    // border is left on the right.
    width = std::max(width, x - kGap);
  }
  // Table rows count from the bottom: in a height of 300, a sprite 50 high at y = 100 is listed at
  // 300 - 100 - 50 = 150.
  const int height = y + rowHeight;

  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, std::max(1, width), std::max(1, height));
  cairo_t* cr = cairo_create(surface);
  std::ostringstream table;
  table << "dewlets-atlas 1\n";
  for (const auto& p : placed) {
    const Picture& picture = *byPath[p.member->picture()];
    cairo_surface_t* drawn = RenderPicture(picture, seed);
    cairo_save(cr);
    // The clip stops the smoothing filter from spreading colour into the gap or a neighbour.
    cairo_rectangle(cr, p.x, p.y, p.member->width, p.member->height);
    cairo_clip(cr);
    cairo_translate(cr, p.x, p.y);
    cairo_scale(cr, static_cast<double>(p.member->width) / picture.width,
                static_cast<double>(p.member->height) / picture.height);
    if (p.member->silhouette) {
      // The outline only: a deep violet wherever the picture has ink.
      cairo_set_source_rgba(cr, 0.29, 0.25, 0.42, 1.0);
      cairo_pattern_t* mask = cairo_pattern_create_for_surface(drawn);
      cairo_pattern_set_filter(mask, CAIRO_FILTER_BEST);
      cairo_mask(cr, mask);
      cairo_pattern_destroy(mask);
    } else {
      cairo_set_source_surface(cr, drawn, 0, 0);
      cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_BEST);
      cairo_paint(cr);
    }
    // Removes the clip, offset and scale, which would otherwise add up from one sprite to the
    // next.
    cairo_restore(cr);
    cairo_surface_destroy(drawn);
    // The engine counts rows from the bottom.
    table << p.member->name << ' ' << p.x << ' ' << (height - p.y - p.member->height) << ' ' << p.member->width << ' '
          << p.member->height << '\n';
  }
  cairo_destroy(cr);
  cairo_surface_flush(surface);
  PackedAtlas out;
  out.png = EncodePng(surface);
  out.table = table.str();
  out.width = width;
  out.height = height;
  cairo_surface_destroy(surface);
  return out;
}

}  // namespace artgen
