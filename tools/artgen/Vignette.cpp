/*
 * Paints small building blocks that a page illustration is put together from. Apart from the card,
 * which lies at the origin, each piece takes its centre and size in the caller's units. Pieces
 * that move, turn or clip the context do so between save and restore, so they can follow one
 * another in any order, later ones on top.
 */
#include "tools/artgen/Vignette.h"

#include <cmath>

#include "tools/artgen/DewletArt.h"
#include "tools/artgen/MasterContent.h"

namespace artgen {

void MiniDewlet(cairo_t* cr, int id, double cx, double cy, double size, tools::Rng& rng) {
  // Ids are looked up in the built-in content, not in a master folder given on the command line.
  SpeciesInfo s = BuiltInMasterContent().Species(id);
  cairo_save(cr);
  cairo_translate(cr, cx - size / 2, cy - size / 2);
  cairo_scale(cr, size / 256, size / 256);
  DrawDewlet(cr, LookFor(s), rng);
  cairo_restore(cr);
}

void MiniCandy(cairo_t* cr, double cx, double cy, double r, Rgba c) {
  cairo_new_path(cr);
  // The last argument comes from cx, so candies side by side differ without needing a random
  // stream.
  SoftStarPath(cr, cx, cy, r, r * 0.84, 10, cx * 7);
  FillKeep(cr, c);
  StrokeKeep(cr, Shade(c, -0.35), std::max(1.0, r * 0.1));
  cairo_new_path(cr);
  FillCircle(cr, cx - r * 0.3, cy - r * 0.35, r * 0.25, WithAlpha(Hex(0xFFFFFF), 0.8));
}

void MiniSieve(cairo_t* cr, double cx, double cy, double r, tools::Rng& rng, bool withGrains) {
  FillCircle(cr, cx, cy + r * 0.05, r, WithAlpha(Hex(0x4A3020), 0.2));
  FillCircle(cr, cx, cy, r, Hex(0xDDA468));
  FillCircle(cr, cx, cy, r * 0.88, Hex(0xFFF6E6));
  cairo_save(cr);
  cairo_new_path(cr);
  cairo_arc(cr, cx, cy, r * 0.88, 0, 2 * kPi);
  // The mesh lines span a full square of side 2 r; the clip trims them to the round sieve inside
  // the rim.
  cairo_clip(cr);
  SetColor(cr, WithAlpha(Hex(0xA88A66), 0.4));
  cairo_set_line_width(cr, 1);
  for (double d = -r; d <= r; d += r * 0.08) {
    cairo_move_to(cr, cx + d, cy - r);
    cairo_line_to(cr, cx + d, cy + r);
    cairo_move_to(cr, cx - r, cy + d);
    cairo_line_to(cr, cx + r, cy + d);
  }
  cairo_stroke(cr);
  cairo_restore(cr);
  cairo_new_path(cr);
  cairo_arc(cr, cx, cy, r, 0, 2 * kPi);
  SetColor(cr, Hex(0x8A5A30));
  cairo_set_line_width(cr, std::max(2.0, r * 0.03));
  cairo_stroke(cr);
  if (!withGrains) return;
  const Rgba colors[] = {Hsl(340, 0.85, 0.8), Hsl(48, 0.95, 0.78), Hsl(195, 0.7, 0.78)};
  for (int i = 0; i < 18; ++i) {
    // The square root spreads the grains evenly over the disc; a plain uniform distance would
    // crowd them in the middle. Grains end at 0.72 r + 0.09 r = 0.81 r, inside the mesh's 0.88 r.
    double a = rng.Range(0, 2 * kPi), d = std::sqrt(rng.Unit()) * r * 0.72;
    MiniCandy(cr, cx + std::cos(a) * d, cy + std::sin(a) * d, r * 0.09, colors[i % 3]);
  }
}

void MiniPhone(cairo_t* cr, double cx, double cy, double h, double angleDeg) {
  cairo_save(cr);
  cairo_translate(cr, cx, cy);
  cairo_rotate(cr, angleDeg * kPi / 180);
  double w = h * 0.55;
  cairo_new_path(cr);
  RoundedRectPath(cr, -w / 2, -h / 2, w, h, w * 0.18);
  FillKeep(cr, Hex(0x5A6A8A));
  StrokeKeep(cr, Hex(0x3A4A66), 4);
  cairo_new_path(cr);
  RoundedRectPath(cr, -w / 2 + 6, -h / 2 + 12, w - 12, h - 24, 6);
  FillKeep(cr, Hex(0xCFF0FF));
  cairo_new_path(cr);
  cairo_restore(cr);
}

void PageCard(cairo_t* cr, double w, double h, Rgba tint, const std::string& caption) {
  cairo_new_path(cr);
  RoundedRectPath(cr, 6, 6, w - 12, h - 12, 30);
  FillVertical(cr, 6, h - 6, Mix(Hex(0xFFFFFF), tint, 0.12), Mix(Hex(0xFFFFFF), tint, 0.3), true);
  StrokeKeep(cr, tint, 6);
  cairo_new_path(cr);
  if (caption.empty()) return;
  cairo_new_path(cr);
  RoundedRectPath(cr, 24, h - 84, w - 48, 62, 24);
  SetColor(cr, WithAlpha(Hex(0xFFFFFF), 0.92));
  cairo_fill(cr);
  TextStyle t;
  t.size = 28;
  t.fill = Hex(0x5A4A5A);
  DrawText(cr, caption, w / 2, h - 53, t, w - 80);
}

}  // namespace artgen
