/*
 * Paints four landscapes from shared pieces: a sky gradient, hills with a wavy edge and a row of
 * clouds. DrawScenery clips to the area, runs one painter and restores the cairo state, so
 * painters may let shapes run over the edges and leave colours and line widths set. Each painter
 * works from back to front, so its call order is the depth of the scene. Random offsets come from
 * the caller's stream, and adding or removing one draw shifts the values that later shapes
 * receive.
 */
#include "tools/artgen/Scenery.h"

#include <cmath>

#include "tools/artgen/Paint.h"

namespace artgen {

namespace {

void Sky(cairo_t* cr, double w, double h, Rgba top, Rgba bottom) {
  cairo_new_path(cr);
  cairo_rectangle(cr, 0, 0, w, h);
  FillVertical(cr, 0, h, top, bottom);
}

// Fills from a wavy edge down to the picture's bottom. The edge joins 65 samples of two sines
// weighted 0.6 and 0.4, so it stays within amp of baseY, and the gradient starts at the highest
// possible point, baseY - amp. Using x / w makes freq independent of the width: 2.2 gives 1.1 full
// waves of the main sine across the picture.
void Hill(cairo_t* cr, double w, double h, double baseY, double amp, double phase, double freq, Rgba top,
          Rgba bottom) {
  cairo_new_path(cr);
  cairo_move_to(cr, 0, h);
  for (int i = 0; i <= 64; ++i) {
    double x = w * i / 64.0;
    double y = baseY - amp * (0.6 * std::sin(x / w * freq * kPi + phase) + 0.4 * std::sin(x / w * freq * 2.3 * kPi + phase * 1.7));
    cairo_line_to(cr, x, y);
  }
  cairo_line_to(cr, w, h);
  cairo_close_path(cr);
  FillVertical(cr, baseY - amp, h, top, bottom);
}

void Clouds(cairo_t* cr, double w, double h, tools::Rng& rng, int count, Rgba c) {
  for (int i = 0; i < count; ++i) {
    // Each cloud gets its own slot of the width and strays from the slot's middle by at most 5 %
    // of w, which prevents bunching. With count = 4 the middles are at 0.125, 0.375, 0.625 and
    // 0.875 of w.
    double x = w * (i + 0.5) / count + rng.Range(-w * 0.05, w * 0.05);
    double y = h * rng.Range(0.08, 0.3);
    double s = rng.Range(0.8, 1.3);
    cairo_new_path(cr);
    CloudPath(cr, x, y, 180 * s, 70 * s);
    SetColor(cr, c);
    cairo_fill(cr);
  }
}

void Forest(cairo_t* cr, double w, double h, tools::Rng& rng) {
  Sky(cr, w, h, Hex(0x9ED8FF), Hex(0xFFF6DE));
  Glow(cr, w * 0.82, h * 0.16, h * 0.3, Hex(0xFFF3B0, 0.9));
  FillCircle(cr, w * 0.82, h * 0.16, h * 0.07, Hex(0xFFE680));
  Clouds(cr, w, h, rng, 4, Hex(0xFFFFFF, 0.9));
  Hill(cr, w, h, h * 0.62, h * 0.08, 0.4, 2.2, Hex(0xB8E89A), Hex(0x9AD880));
  Hill(cr, w, h, h * 0.74, h * 0.07, 2.1, 1.6, Hex(0x94D87A), Hex(0x78C464));
  Hill(cr, w, h, h * 0.88, h * 0.05, 4.0, 2.8, Hex(0x7CCB68), Hex(0x62B254));
  // Two rows of round trees, the far row paler.
  for (int row = 0; row < 2; ++row) {
    const int count = row ? 6 : 9;
    for (int i = 0; i < count; ++i) {
      // Row 0 is the far one, with nine small trees at 0.6 h; row 1 has six larger ones at 0.72 h.
      // Positions follow w and h, but tree sizes and the offset of up to 30 are in pixels, so a
      // small area gets a denser forest.
      double x = w * (i + 0.5) / count + rng.Range(-30, 30), y = h * (row ? 0.72 : 0.6);
      double s = row ? rng.Range(1.2, 1.6) : rng.Range(0.7, 1.0);
      Rgba leaf = row ? Hsl(rng.Range(95, 135), 0.5, 0.5) : Hsl(rng.Range(100, 140), 0.35, 0.68);
      cairo_new_path(cr);
      RoundedRectPath(cr, x - 7 * s, y - 10 * s, 14 * s, 50 * s, 4 * s);
      SetColor(cr, row ? Hex(0x9A6A4A) : Hex(0xC0A08A));
      cairo_fill(cr);
      FillCircle(cr, x, y - 40 * s, 40 * s, leaf);
      FillCircle(cr, x - 22 * s, y - 28 * s, 26 * s, leaf);
      FillCircle(cr, x + 24 * s, y - 26 * s, 24 * s, leaf);
      FillCircle(cr, x - 12 * s, y - 56 * s, 14 * s, Shade(leaf, 0.25));
      // Dew drops hanging from the leaves.
      if (row && i % 2 == 0) {
        // Reached for trees 0, 2 and 4 of the near row.
        cairo_new_path(cr);
        DropPath(cr, x + 18 * s, y - 4 * s, 16 * s);
        SetColor(cr, Hex(0xBFEFFF, 0.9));
        cairo_fill(cr);
      }
    }
  }
  for (int i = 0; i < 7; ++i)
    DrawIcon(cr, Icon::Mushroom, rng.Range(0, w), rng.Range(h * 0.84, h * 0.95), rng.Range(34, 54),
             i % 2 ? Hex(0xFF7A7A) : Hex(0xFFB05A));
  // Flowers.
  const Rgba petals[] = {Hex(0xFFFFFF), Hex(0xFFB3D1), Hex(0xFFE066), Hex(0xC9B3FF)};
  for (int i = 0; i < 70; ++i) {
    double x = rng.Range(0, w), y = rng.Range(h * 0.7, h * 0.98);
    // Flowers lower in the picture are nearer and so larger: 4.9 at 0.7 h, 6.86 at 0.98 h.
    double s = (y / h) * 7;
    // The bounds are tied to the four entries of petals and have to follow any change to that
    // array.
    Rgba c = petals[rng.Int(0, 3)];
    for (int p = 0; p < 5; ++p) {
      double a = p * 2 * kPi / 5;
      FillCircle(cr, x + std::cos(a) * s, y + std::sin(a) * s, s * 0.8, c);
    }
    FillCircle(cr, x, y, s * 0.6, Hex(0xFFC93D));
  }
}

void Seaside(cairo_t* cr, double w, double h, tools::Rng& rng) {
  Sky(cr, w, h, Hex(0x7CCBFF), Hex(0xE6F7FF));
  Glow(cr, w * 0.2, h * 0.18, h * 0.28, Hex(0xFFF6C0, 0.9));
  FillCircle(cr, w * 0.2, h * 0.18, h * 0.065, Hex(0xFFEFA0));
  Clouds(cr, w, h, rng, 3, Hex(0xFFFFFF, 0.92));
  cairo_new_path(cr);
  // The water reaches down to 0.72 h because the beach edge, drawn over it, dips as far as 0.715
  // h; a shorter rectangle would let the sky show through between them.
  cairo_rectangle(cr, 0, h * 0.42, w, h * 0.3);
  FillVertical(cr, h * 0.42, h * 0.72, Hex(0x3FB8E8), Hex(0x7FDCEB));
  // Wave crests.
  SetColor(cr, WithAlpha(Hex(0xFFFFFF), 0.7));
  cairo_set_line_width(cr, 4);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  for (int row = 0; row < 4; ++row)
    for (int i = 0; i < 9; ++i) {
      // Odd rows are shifted by half of the w / 8 spacing, so crests do not line up in columns.
      double x = (i + (row % 2) * 0.5) * w / 8 + rng.Range(-20, 20), y = h * (0.47 + row * 0.06);
      cairo_new_path(cr);
      // Angles between pi and 2 pi form the upper half of a circle, as y grows downwards in cairo,
      // so the crests arch upwards.
      cairo_arc(cr, x, y, 18, kPi * 1.15, kPi * 1.85);
      cairo_stroke(cr);
    }
  // Beach with a wet edge.
  cairo_new_path(cr);
  cairo_move_to(cr, 0, h * 0.7);
  for (int i = 0; i <= 32; ++i) cairo_line_to(cr, w * i / 32.0, h * (0.7 + 0.015 * std::sin(i * 0.9)));
  cairo_line_to(cr, w, h);
  cairo_line_to(cr, 0, h);
  cairo_close_path(cr);
  FillVertical(cr, h * 0.68, h, Hex(0xFFE9B8), Hex(0xF5D49A));
  for (int i = 0; i < 14; ++i) {
    double x = rng.Range(0, w), y = rng.Range(h * 0.78, h * 0.97);
    // Items 0, 3, 6, 9 and 12 become stars, the other nine shells; the colour below repeats the
    // same test.
    Icon icon = i % 3 == 0 ? Icon::Star : Icon::Shell;
    DrawIcon(cr, icon, x, y, rng.Range(22, 36), i % 3 == 0 ? Hex(0xFF9A7A) : Hex(0xFFC8D8));
  }
}

void Wonderland(cairo_t* cr, double w, double h, tools::Rng& rng) {
  Sky(cr, w, h, Hex(0xC8B4FF), Hex(0xFFD6EC));
  // A rainbow behind everything.
  const Rgba bands[] = {Hex(0xFF9AA8), Hex(0xFFC88A), Hex(0xFFF09A), Hex(0xA8EBA0), Hex(0x9AD4FF), Hex(0xC4A8FF)};
  for (int i = 0; i < 6; ++i) {
    cairo_new_path(cr);
    // Each radius is 0.045 h smaller than the last, exactly the line width, so the translucent
    // bands touch without gaps or darker overlaps. The feet at 0.95 h vanish behind the hills, the
    // first of which fills everything below 0.73 h.
    cairo_arc(cr, w * 0.5, h * 0.95, h * (0.75 - i * 0.045), kPi, 2 * kPi);
    SetColor(cr, WithAlpha(bands[i], 0.55));
    cairo_set_line_width(cr, h * 0.045);
    cairo_stroke(cr);
  }
  for (int i = 0; i < 40; ++i)
    Sparkle(cr, rng.Range(0, w), rng.Range(0, h * 0.55), rng.Range(4, 12), Hex(0xFFFFFF, rng.Range(0.5, 1)));
  Clouds(cr, w, h, rng, 4, Hex(0xFFF0FA, 0.9));
  // A far castle.
  DrawIcon(cr, Icon::Castle, w * 0.78, h * 0.5, h * 0.22, Hex(0xE8C8F0));
  Hill(cr, w, h, h * 0.66, h * 0.07, 1.2, 2.0, Hex(0xFFC4E0), Hex(0xF4A8D0));
  Hill(cr, w, h, h * 0.8, h * 0.06, 3.1, 1.4, Hex(0xC8F0D8), Hex(0xA8E0C4));
  Hill(cr, w, h, h * 0.92, h * 0.04, 0.3, 2.6, Hex(0xFFF0B0), Hex(0xF8DC90));
  const Rgba candy[] = {Hex(0xFFB3D1), Hex(0xB3E5FF), Hex(0xFFF0A0), Hex(0xD4C4FF)};
  for (int i = 0; i < 30; ++i) {
    double x = rng.Range(0, w), y = rng.Range(h * 0.72, h * 0.99);
    cairo_new_path(cr);
    SoftStarPath(cr, x, y, 8 + y / h * 8, 6 + y / h * 5, 9, rng.Range(0, 40));
    SetColor(cr, candy[rng.Int(0, 3)]);
    cairo_fill(cr);
  }
}

void Aquarium(cairo_t* cr, double w, double h, tools::Rng& rng) {
  Sky(cr, w, h, Hex(0x8FE3F5), Hex(0x2F86C8));
  // Light rays from the surface.
  for (int i = 0; i < 7; ++i) {
    double x = w * (0.08 + i * 0.14) + rng.Range(-30, 30);
    cairo_new_path(cr);
    cairo_move_to(cr, x - 30, 0);
    cairo_line_to(cr, x + 40, 0);
    cairo_line_to(cr, x + 160, h * 0.85);
    cairo_line_to(cr, x + 40, h * 0.85);
    cairo_close_path(cr);
    // The white fades to nothing at 0.85 h, where the ray's shape ends, so no hard lower edge
    // appears.
    FillVertical(cr, 0, h * 0.85, Hex(0xFFFFFF, 0.22), Hex(0xFFFFFF, 0));
  }
  // Sand floor with ripples.
  cairo_new_path(cr);
  cairo_move_to(cr, 0, h * 0.8);
  // A Bezier curve stays within the hull of its control points, so the sand does not rise above
  // 0.74 h, where its gradient begins.
  cairo_curve_to(cr, w * 0.3, h * 0.74, w * 0.6, h * 0.86, w, h * 0.78);
  cairo_line_to(cr, w, h);
  cairo_line_to(cr, 0, h);
  cairo_close_path(cr);
  FillVertical(cr, h * 0.74, h, Hex(0xFCE7BF), Hex(0xE8C898));
  SetColor(cr, WithAlpha(Hex(0xD2AE7E), 0.6));
  cairo_set_line_width(cr, 3);
  for (int i = 0; i < 12; ++i) {
    double x = rng.Range(0, w), y = rng.Range(h * 0.85, h * 0.97);
    cairo_new_path(cr);
    cairo_arc(cr, x, y + 30, 40, kPi * 1.3, kPi * 1.7);
    cairo_stroke(cr);
  }
  for (int i = 0; i < 6; ++i) {
    double x = rng.Range(0, w), y = rng.Range(h * 0.84, h * 0.95);
    FillEllipse(cr, x, y, rng.Range(18, 34), rng.Range(10, 16), Hex(0xB8A898));
  }
  for (int i = 0; i < 24; ++i) {
    double x = rng.Range(0, w), y = rng.Range(0, h * 0.8), r = rng.Range(3, 11);
    cairo_new_path(cr);
    cairo_arc(cr, x, y, r, 0, 2 * kPi);
    SetColor(cr, WithAlpha(Hex(0xFFFFFF), 0.55));
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
    // The highlight's far side is about 0.75 r from the bubble's centre, so it stays inside the
    // ring.
    FillCircle(cr, x - r * 0.35, y - r * 0.35, r * 0.25, WithAlpha(Hex(0xFFFFFF), 0.7));
  }
}

}  // namespace

// Any number besides 1 and 2 gives Wonderland, so a stage added to the master content still gets a
// landscape. Aquarium is not returned here; callers have to name it themselves.
Scene StageScene(int stage) {
  switch (stage) {
    case 1: return Scene::Seaside;
    case 2: return Scene::Forest;
    default: return Scene::Wonderland;
  }
}

void DrawScenery(cairo_t* cr, Scene scene, double w, double h, tools::Rng& rng) {
  cairo_save(cr);
  // The context's current path has to be empty on entry: cairo keeps the path outside save and
  // restore, so leftover shapes would become part of the clip. cairo_clip then consumes the
  // rectangle.
  cairo_rectangle(cr, 0, 0, w, h);
  cairo_clip(cr);
  switch (scene) {
    case Scene::Forest: Forest(cr, w, h, rng); break;
    case Scene::Seaside: Seaside(cr, w, h, rng); break;
    case Scene::Wonderland: Wonderland(cr, w, h, rng); break;
    case Scene::Aquarium: Aquarium(cr, w, h, rng); break;
  }
  cairo_restore(cr);
}

}  // namespace artgen
