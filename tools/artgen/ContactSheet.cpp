/*
 * Lays a list of finished cairo surfaces out on one large RGB sheet, ten to a row, under a title
 * that also gives their count. A single pass over the entries draws each cell: a checkerboard, the
 * picture scaled to fit, then its path and pixel size. The source surfaces are only read, while
 * the new sheet is returned to the caller.
 */
#include "tools/artgen/ContactSheet.h"

#include <algorithm>
#include <cstdio>

#include "tools/artgen/Paint.h"

namespace artgen {

cairo_surface_t* ComposeContactSheet(const std::vector<SheetEntry>& entries, const std::string& title) {
  const int columns = 10, cellW = 200, cellH = 214, thumb = 176, header = 70;
  // Rounds up, so 11 entries give (11 + 9) / 10 = 2 rows. An empty list gives 0, which the max
  // below raises to one blank row.
  const int rows = static_cast<int>((entries.size() + columns - 1) / columns);
  const int width = columns * cellW, height = header + std::max(1, rows) * cellH;
  cairo_surface_t* sheet = cairo_image_surface_create(CAIRO_FORMAT_RGB24, width, height);
  cairo_t* cr = cairo_create(sheet);
  SetColor(cr, Hex(0xF4F1EC));
  cairo_paint(cr);
  TextStyle ts;
  ts.size = 30;
  ts.fill = Hex(0x443344);
  char count[64];
  std::snprintf(count, sizeof count, "  (%zu pictures)", entries.size());
  DrawText(cr, title + count, width / 2.0, header / 2.0, ts);
  for (size_t i = 0; i < entries.size(); ++i) {
    const int col = static_cast<int>(i % columns), row = static_cast<int>(i / columns);
    const double x0 = col * cellW + (cellW - thumb) / 2.0, y0 = header + row * cellH + 6;
    // A checkerboard shows where pictures are transparent.
    for (int cy = 0; cy < thumb / 16; ++cy)
      for (int cx = 0; cx < thumb / 16; ++cx) {
        SetColor(cr, (cx + cy) % 2 ? Hex(0xDDDDDD) : Hex(0xFFFFFF));
        cairo_rectangle(cr, x0 + cx * 16, y0 + cy * 16, 16, 16);
        cairo_fill(cr);
      }
    cairo_surface_t* s = entries[i].surface;
    const double w = cairo_image_surface_get_width(s), h = cairo_image_surface_get_height(s);
    // The smaller ratio keeps the whole picture inside the thumbnail: 256x256 is scaled by 0.6875,
    // and pictures under 176 pixels are enlarged.
    const double k = std::min(thumb / w, thumb / h);
    cairo_save(cr);
    cairo_translate(cr, x0 + (thumb - w * k) / 2, y0 + (thumb - h * k) / 2);
    cairo_scale(cr, k, k);
    cairo_set_source_surface(cr, s, 0, 0);
    cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_GOOD);
    cairo_paint(cr);
    cairo_restore(cr);
    TextStyle ls;
    ls.size = 12;
    ls.bold = false;
    ls.fill = Hex(0x333333);
    DrawText(cr, entries[i].path, col * cellW + cellW / 2.0, y0 + thumb + 15, ls, cellW - 6);
    char dims[32];
    std::snprintf(dims, sizeof dims, "%dx%d", static_cast<int>(w), static_cast<int>(h));
    ls.size = 10;
    ls.fill = Hex(0x888888);
    DrawText(cr, dims, col * cellW + cellW / 2.0, y0 + thumb + 29, ls);
  }
  cairo_destroy(cr);
  cairo_surface_flush(sheet);
  return sheet;
}

}  // namespace artgen
