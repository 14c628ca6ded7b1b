/*
 * Draws the pieces of the album screen and registers them: a ribbon label for each album stage,
 * creature tiles, hearts, badges, a lock plate and the wallpaper. Only the labels depend on the
 * master content; the rest have fixed looks. Paired states, such as the two tiles and the two
 * hearts, share one function with a flag, which keeps their outlines identical so that one can
 * replace the other without a shift.
 */
#include "tools/artgen/LibraryArt.h"

#include <cmath>
#include <string>

#include "tools/artgen/DewletArt.h"
#include "tools/artgen/Paint.h"

namespace artgen {

namespace {

void SectionLabel(cairo_t* cr, int stage, const std::string& name) {
  const double w = 1100;
  static const uint32_t kColors[] = {0x7CCB68, 0x4FB0E8, 0xC080E0, 0xFFA850, 0xFF8FB0};
  // The five colours repeat: stage 1 gives index 0, stage 5 gives 4 and stage 6 gives 0 again.
  // Adding 5 keeps the index from going negative at stage 0, which gives 4.
  Rgba c = Hex(kColors[(stage - 1 + 5) % 5]);
  // A ribbon with folded ends.
  for (int side = -1; side <= 1; side += 2) {
    // Side is -1 or 1 and mirrors the shape. On the left the end runs from x = 20 to 110 with its
    // notch at 50.
    double x = side < 0 ? 20 : w - 20;
    cairo_new_path(cr);
    cairo_move_to(cr, x, 30);
    cairo_line_to(cr, x - side * 90, 30);
    cairo_line_to(cr, x - side * 90, 100);
    cairo_line_to(cr, x, 100);
    cairo_line_to(cr, x - side * 30, 65);
    cairo_close_path(cr);
    FillKeep(cr, Shade(c, -0.25));
    cairo_new_path(cr);
  }
  cairo_new_path(cr);
  // Starts at x = 90, so it covers the inner 20 pixels of both ribbon ends and must be drawn after
  // them.
  RoundedRectPath(cr, 90, 14, w - 180, 80, 16);
  FillVertical(cr, 14, 94, Shade(c, 0.25), c, true);
  StrokeKeep(cr, Hex(0xFFFFFF), 5);
  cairo_new_path(cr);
  TextStyle t;
  t.size = 42;
  t.fill = Hex(0xFFFFFF);
  t.outline = Shade(c, -0.3);
  t.outlineWidth = 7;
  DrawText(cr, name, w / 2, 54, t, w - 260);
  DrawIcon(cr, Icon::Star, 150, 54, 40, Hex(0xFFF2A0));
  DrawIcon(cr, Icon::Star, w - 150, 54, 40, Hex(0xFFF2A0));
}

void Tile(cairo_t* cr, bool owned) {
  const double w = 180, h = 218;
  cairo_new_path(cr);
  // The shadow is the card's own shape moved 4 pixels down, so only its lower rim shows once the
  // card is painted.
  RoundedRectPath(cr, 6, 10, w - 12, h - 14, 24);
  SetColor(cr, WithAlpha(Hex(0x5A3A50), 0.18));
  cairo_fill(cr);
  cairo_new_path(cr);
  RoundedRectPath(cr, 6, 6, w - 12, h - 14, 24);
  if (owned) FillVertical(cr, 6, h - 8, Hex(0xFFFFFF), Hex(0xFFF4E8), true);
  else FillVertical(cr, 6, h - 8, Hex(0xD8D4E4), Hex(0xC4BED6), true);
  StrokeKeep(cr, owned ? Hex(0xF0C890) : Hex(0xA8A0BC), 5);
  // StrokeKeep leaves the card's outline in the path. Without this, the plate's fill would colour
  // the whole card.
  cairo_new_path(cr);
  // The name plate.
  RoundedRectPath(cr, 16, h - 52, w - 32, 34, 14);
  SetColor(cr, owned ? Hex(0xFFE8C8) : Hex(0xB4AEC8));
  cairo_fill(cr);
}

void Silhouette(cairo_t* cr) {
  // The remaining fields keep their defaults instead of coming from LookFor, so this is one
  // general shape and tells nothing about a species.
  DewletLook look;
  look.id = 1;
  cairo_save(cr);
  // Fits the 256-unit drawing into 160 pixels, a factor of 0.625. The question mark is drawn after
  // the restore and so uses picture pixels.
  cairo_scale(cr, 160 / 256.0, 160 / 256.0);
  DrawDewletSilhouette(cr, look, Hex(0x5A4E78, 0.8));
  cairo_restore(cr);
  TextStyle t;
  t.size = 56;
  t.fill = Hex(0xFFFFFF, 0.85);
  DrawText(cr, "?", 80, 92, t);
}

void Heart(cairo_t* cr, bool on) {
  cairo_new_path(cr);
  HeartPath(cr, 32, 34, 54);
  if (on) {
    FillVertical(cr, 6, 60, Hex(0xFF9AB8), Hex(0xFF4F7A), true);
    StrokeKeep(cr, Hex(0xFFFFFF), 4);
    cairo_new_path(cr);
    FillEllipse(cr, 22, 24, 7, 5, Hex(0xFFFFFF, 0.7));
  } else {
    FillKeep(cr, Hex(0xFFFFFF, 0.85));
    StrokeKeep(cr, Hex(0xC8B8C8), 4);
  }
}

void Badge(cairo_t* cr, const std::string& text, Rgba c) {
  cairo_new_path(cr);
  // A radius of 20 is half the height, which makes the ends full half circles.
  RoundedRectPath(cr, 4, 4, 88, 40, 20);
  FillKeep(cr, c);
  StrokeKeep(cr, Hex(0xFFFFFF), 4);
  cairo_new_path(cr);
  TextStyle t;
  t.size = 24;
  t.fill = Hex(0xFFFFFF);
  DrawText(cr, text, 48, 24, t, 76);
}

void LockPlate(cairo_t* cr) {
  const double w = 560, h = 80;
  cairo_new_path(cr);
  RoundedRectPath(cr, 4, 4, w - 8, h - 8, 18);
  FillVertical(cr, 4, h - 4, Hex(0xC8C0DC), Hex(0xAEA6C6), true);
  StrokeKeep(cr, Hex(0x8A82A6), 4);
  cairo_new_path(cr);
  DrawIcon(cr, Icon::Lock, 46, 40, 40, Hex(0xFFFFFF));
}

void LibraryBackground(cairo_t* cr, tools::Rng& rng) {
  const double w = 1334, h = 750;
  cairo_new_path(cr);
  cairo_rectangle(cr, 0, 0, w, h);
  FillVertical(cr, 0, h, Hex(0xFFF6E8), Hex(0xF4E4F8));
  // A soft polka-dot wallpaper.
  for (int y = 0; y < 16; ++y)
    for (int x = 0; x < 28; ++x)
      FillCircle(cr, x * 50 + (y % 2) * 25, y * 50, 6, Hex(0xFFFFFF, 0.6));
  // Even turns draw a heart and odd ones a star, in pale colours so the wallpaper stays quiet.
  for (int i = 0; i < 12; ++i)
    DrawIcon(cr, i % 2 ? Icon::Star : Icon::Heart, rng.Range(0, w), rng.Range(0, h), rng.Range(24, 40),
             Hsl(rng.Range(0, 360), 0.6, 0.88));
}

}  // namespace

void LibraryArt::Add(PictureCatalogue& c, const MasterContent& master) {
  for (int stage : master.AlbumStages()) {
    // The name is copied here and again into the callback, so drawing a label does not need the
    // master content.
    const std::string name = master.Stage(stage).name;
    c.Add("Library/Labels/stage" + std::to_string(stage), 1100, 110,
          [stage, name](cairo_t* cr, tools::Rng&) { SectionLabel(cr, stage, name); });
  }
  c.Add("Library/UI/tile", 180, 218, [](cairo_t* cr, tools::Rng&) { Tile(cr, true); });
  c.Add("Library/UI/tile_unacquired", 180, 218, [](cairo_t* cr, tools::Rng&) { Tile(cr, false); });
  c.Add("Library/UI/silhouette", 160, 160, [](cairo_t* cr, tools::Rng&) { Silhouette(cr); });
  c.Add("Library/UI/heart_on", 64, 64, [](cairo_t* cr, tools::Rng&) { Heart(cr, true); });
  c.Add("Library/UI/heart_off", 64, 64, [](cairo_t* cr, tools::Rng&) { Heart(cr, false); });
  c.Add("Library/UI/new", 96, 48, [](cairo_t* cr, tools::Rng&) { Badge(cr, "NEW", Hex(0xFF4F6A)); });
  c.Add("Library/UI/feature", 96, 48, [](cairo_t* cr, tools::Rng&) { Badge(cr, "UP", Hex(0x4FA8FF)); });
  c.Add("Library/UI/lock_plate", 560, 80, [](cairo_t* cr, tools::Rng&) { LockPlate(cr); });
  c.Add("Library/Background/library", 1334, 750, LibraryBackground);
}

}  // namespace artgen
