/*
 * Paints the pictures of the Search screen and lists them in a catalogue. Stage and spot pictures
 * follow the master content, one for each entry, while the others are fixed. Add copies ids and
 * names into the stored callables, which run later, when a picture is rendered. A stage button
 * frames a small landscape from DrawScenery; a spot button takes its icon from the words in the
 * spot's name.
 */
#include "tools/artgen/SearchArt.h"

#include <cmath>
#include <string>

#include "tools/artgen/Paint.h"
#include "tools/artgen/Scenery.h"

namespace artgen {

namespace {

// A spot's icon, picked from what its name speaks of.
Icon SpotIcon(const std::string& name, int stage, int spot) {
  struct Word {
    const char* text;
    Icon icon;
  };
  static const Word kWords[] = {{"王", Icon::Crown},  {"玉座", Icon::Crown},   {"貝", Icon::Shell},
                                {"灯台", Icon::Lighthouse}, {"しお", Icon::Fish}, {"浜", Icon::Drop},
                                {"きのこ", Icon::Mushroom}, {"泉", Icon::Drop},  {"しずく", Icon::Drop},
                                {"ねむり", Icon::Moon}, {"木", Icon::Leaf},    {"月", Icon::Moon},
                                {"星", Icon::Star},   {"にじ", Icon::Rainbow}, {"温室", Icon::Leaf},
                                {"ゆめ", Icon::Sparkles}, {"砂", Icon::Candy}};
  // The first word found wins, so the table's order is a ranking: a name with both 木 and 月 gets
  // the leaf, because 木 stands earlier.
  for (const auto& w : kWords)
    if (name.find(w.text) != std::string::npos) return w.icon;
  static const Icon kFallback[5] = {Icon::Star, Icon::Candy, Icon::Drop, Icon::Heart, Icon::Gem};
  // Used when no word matches. Ids wrap around the five icons: spot 1 gets the star, 5 the gem and
  // 6 the star again, except that spot 5 of stage 3 gets the crown. Ids have to start at 1, as (0
  // - 1) % 5 is -1 in C++ and no valid index.
  return stage == 3 && spot == 5 ? Icon::Crown : kFallback[(spot - 1) % 5];
}

void SearchBackground(cairo_t* cr, tools::Rng& rng) {
  const double w = 1334, h = 750;
  cairo_new_path(cr);
  cairo_rectangle(cr, 0, 0, w, h);
  FillVertical(cr, 0, h, Hex(0xA8DCFF), Hex(0xFFF0F6));
  for (int i = 0; i < 7; ++i) {
    cairo_new_path(cr);
    CloudPath(cr, rng.Range(0, w), rng.Range(40, h * 0.9), rng.Range(160, 300), rng.Range(60, 110));
    SetColor(cr, Hex(0xFFFFFF, rng.Range(0.5, 0.85)));
    cairo_fill(cr);
  }
  // Dotted paths between the three stages.
  SetColor(cr, WithAlpha(Hex(0xFFFFFF), 0.9));
  cairo_set_line_width(cr, 8);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  // A dash of 0.1 px would hardly show by itself; the round caps of the 8 px line turn it into a
  // dot about 8 px wide, and the next one follows 22.1 px further on.
  static const double kDots[] = {0.1, 22};
  cairo_set_dash(cr, kDots, 2, 0);
  cairo_new_path(cr);
  cairo_move_to(cr, 260, 430);
  // The two curves meet at (667, 400), the middle of the width. The control points on either side
  // lie almost on one line through it, so the path passes without a visible kink.
  cairo_curve_to(cr, 420, 300, 520, 520, 667, 400);
  cairo_curve_to(cr, 820, 280, 920, 520, 1080, 400);
  cairo_stroke(cr);
  // Dashes stay set on the context until cleared, so this makes later strokes solid again.
  cairo_set_dash(cr, nullptr, 0, 0);
}

void StageButton(cairo_t* cr, int stage, const std::string& name, tools::Rng& rng) {
  const double w = 360, h = 300;
  cairo_new_path(cr);
  RoundedRectPath(cr, 8, 14, w - 16, h - 20, 40);
  SetColor(cr, WithAlpha(Hex(0x3A4A66), 0.25));
  cairo_fill(cr);
  cairo_save(cr);
  cairo_new_path(cr);
  RoundedRectPath(cr, 8, 6, w - 16, h - 20, 40);
  // DrawScenery clips to a plain rectangle, so the rounded corners have to come from this clip.
  // The shift that follows puts its origin at the frame's corner, and the size passed equals that
  // of the rounded rectangle.
  cairo_clip(cr);
  cairo_translate(cr, 8, 6);
  DrawScenery(cr, StageScene(stage), w - 16, h - 20, rng);
  // The clip has to go before the frame is stroked, since half of the 8 px line lies outside the
  // rounded rectangle and would be cut off.
  cairo_restore(cr);
  cairo_new_path(cr);
  RoundedRectPath(cr, 8, 6, w - 16, h - 20, 40);
  StrokeKeep(cr, Hex(0xFFFFFF), 8);
  cairo_new_path(cr);
  cairo_new_path(cr);
  RoundedRectPath(cr, 30, h - 92, w - 60, 60, 30);
  FillKeep(cr, Hex(0xFFFFFF, 0.92));
  cairo_new_path(cr);
  TextStyle t;
  t.size = 32;
  t.fill = Hex(0x5A4A5A);
  DrawText(cr, name, w / 2, h - 62, t, w - 90);
  cairo_new_path(cr);
  cairo_arc(cr, 46, 40, 28, 0, 2 * kPi);
  FillKeep(cr, Hex(0xFF8FB0));
  StrokeKeep(cr, Hex(0xFFFFFF), 4);
  cairo_new_path(cr);
  t.size = 32;
  t.fill = Hex(0xFFFFFF);
  DrawText(cr, std::to_string(stage), 46, 40, t);
}

void SpotButton(cairo_t* cr, int stage, int spot, bool finalSpot, const std::string& name) {
  const double c = 110;
  static const uint32_t kColors[3] = {0x4FB0E8, 0x7CCB68, 0xC080E0};
  // The final spot is gold; the others take the stage's colour, which repeats after three: stage 4
  // is blue like stage 1. Stage ids have to start at 1 for the index to be valid.
  Rgba base = finalSpot ? Hex(0xF0B020) : Hex(kColors[(stage - 1) % 3]);
  FillCircle(cr, c, 92 + 7, 84, WithAlpha(Shade(base, -0.5), 0.35));
  cairo_new_path(cr);
  cairo_arc(cr, c, 92, 84, 0, 2 * kPi);
  // 8 and 176 are the top and bottom of the disc, 92 - 84 and 92 + 84.
  FillVertical(cr, 8, 176, Shade(base, 0.35), base, true);
  StrokeKeep(cr, Hex(0xFFFFFF), 8);
  cairo_new_path(cr);
  FillEllipse(cr, c, 50, 50, 20, WithAlpha(Hex(0xFFFFFF), 0.3));
  DrawIcon(cr, SpotIcon(name, stage, spot), c, 88, 86, Hex(0xFFFFFF));
  cairo_new_path(cr);
  RoundedRectPath(cr, 10, 168, 200, 44, 22);
  FillKeep(cr, Hex(0xFFFFFF));
  StrokeKeep(cr, base, 4);
  cairo_new_path(cr);
  TextStyle t;
  t.size = 24;
  t.fill = Shade(base, -0.35);
  DrawText(cr, name, c, 190, t, 184);
}

// Shares its centre (110, 92) and picture size with SpotButton's disc and is 2 px larger in
// radius, so it darkens the disc when laid over it. Moving one means moving the other.
void LockOverlay(cairo_t* cr) {
  FillCircle(cr, 110, 92, 86, Hex(0x3A3A55, 0.55));
  DrawIcon(cr, Icon::Lock, 110, 88, 90, Hex(0xFFFFFF));
}

void BigCloud(cairo_t* cr) {
  const double w = 640, h = 360;
  cairo_new_path(cr);
  // The same cloud 10 px lower serves as the shadow; the white one drawn next leaves just its
  // lower rim visible.
  CloudPath(cr, w / 2, h / 2 + 10, w * 0.95, h * 0.78);
  SetColor(cr, WithAlpha(Hex(0x8A9AB8), 0.35));
  cairo_fill(cr);
  cairo_new_path(cr);
  CloudPath(cr, w / 2, h / 2, w * 0.95, h * 0.78);
  FillVertical(cr, 20, h - 20, Hex(0xFFFFFF), Hex(0xE4ECF8));
  FillEllipse(cr, w * 0.38, h * 0.3, 70, 24, WithAlpha(Hex(0xFFFFFF), 0.9));
  TextStyle t;
  t.size = 120;
  t.fill = Hex(0xC4CEE0);
  DrawText(cr, "?", w / 2, h * 0.5, t);
}

void WindBackdrop(cairo_t* cr, tools::Rng& rng) {
  const double w = 1334, h = 750;
  SetColor(cr, WithAlpha(Hex(0xFFFFFF), 0.75));
  cairo_set_line_width(cr, 7);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  for (int i = 0; i < 9; ++i) {
    double x = rng.Range(0, w * 0.8), y = rng.Range(60, h - 60), len = rng.Range(180, 360);
    cairo_new_path(cr);
    cairo_move_to(cr, x, y);
    cairo_curve_to(cr, x + len * 0.4, y - 30, x + len * 0.7, y + 20, x + len, y - 10);
    // The curl starts at angle pi / 2, the lowest point of its circle, which is (x + len, y - 30 +
    // 20), exactly where the curve ended. With another centre or start angle cairo would add a
    // straight joining line.
    cairo_arc(cr, x + len, y - 30, 20, kPi / 2, kPi / 2 + 4.5);
    cairo_stroke(cr);
  }
}

// Add asks for 1 to 6; number 6 has no case of its own and takes the default, the drop. The
// closing sparkle is common to all of them.
void DriftIcon(cairo_t* cr, int n) {
  const double c = 48;
  switch (n) {
    case 1: {
      cairo_new_path(cr);
      cairo_arc(cr, c, c, 34, 0, 2 * kPi);
      FillKeep(cr, Hex(0xDDF4FF, 0.5));
      StrokeKeep(cr, Hex(0xFFFFFF), 4);
      cairo_new_path(cr);
      FillEllipse(cr, c - 12, c - 14, 9, 6, Hex(0xFFFFFF, 0.9));
      break;
    }
    case 2: DrawIcon(cr, Icon::Candy, c, c, 70, Hsl(340, 0.85, 0.8)); break;
    case 3: DrawIcon(cr, Icon::Leaf, c, c, 64, Hsl(110, 0.55, 0.6)); break;
    case 4: DrawIcon(cr, Icon::Star, c, c, 70, Hsl(50, 1, 0.7)); break;
    case 5: DrawIcon(cr, Icon::Heart, c, c, 64, Hsl(345, 0.9, 0.75)); break;
    default: DrawIcon(cr, Icon::Drop, c, c, 64, Hsl(200, 0.8, 0.75)); break;
  }
  Sparkle(cr, c + 28, c - 28, 8, Hex(0xFFFFFF));
}

}  // namespace

void SearchArt::Add(PictureCatalogue& c, const MasterContent& master) {
  c.Add("Search/Background/search", 1334, 750, SearchBackground);
  for (const auto& stage : master.stages) {
    const int id = stage.id;
    const std::string name = stage.name;
    c.Add("Search/Stages/stage" + std::to_string(id), 360, 300,
          [id, name](cairo_t* cr, tools::Rng& rng) { StageButton(cr, id, name, rng); });
    for (const auto& spot : stage.spots) {
      const int sid = spot.id;
      // Comparing addresses finds the last spot, which works because spot is a reference into
      // stage.spots; a loop over copies would not match. Stages that are not special have no final
      // spot.
      const bool last = stage.special && &spot == &stage.spots.back();
      const std::string spotName = spot.name;
      c.Add("Search/Spots/stage" + std::to_string(id) + "_spot" + std::to_string(sid), 220, 220,
            [id, sid, last, spotName](cairo_t* cr, tools::Rng&) { SpotButton(cr, id, sid, last, spotName); });
    }
  }
  c.Add("Search/UI/lock", 220, 220, [](cairo_t* cr, tools::Rng&) { LockOverlay(cr); });
  c.Add("Search/UI/cloud", 640, 360, [](cairo_t* cr, tools::Rng&) { BigCloud(cr); });
  c.Add("Search/UI/cloud_background", 1334, 750, WindBackdrop);
  c.Add("Search/UI/back", 120, 120,
        [](cairo_t* cr, tools::Rng&) { DrawIconButton(cr, 60, 56, 50, Icon::ArrowLeft, Hex(0x7CB8F0)); });
  for (int n = 1; n <= 6; ++n)
    c.Add("Search/Icons/icon" + std::to_string(n), 96, 96, [n](cairo_t* cr, tools::Rng&) { DriftIcon(cr, n); });
}

}  // namespace artgen
