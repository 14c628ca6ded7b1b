/*
 * Draws the pictures for a candy-sieving game screen, from the sieve and its rarity frames to
 * clock, logos and notices, and registers each under its path. Add gives the catalogue a size and
 * a painter, or a lambda that fills in the painter's other arguments. Sizes stand both in Add and
 * in the painters' own numbers and must agree, or the art ends up cut off or off centre. Painters
 * work from back to front and often keep one cairo path for a fill and several strokes, so it has
 * to be cleared before the next shape.
 */
#include "tools/artgen/CollectArt.h"

#include <cmath>
#include <string>

#include "tools/artgen/DewletArt.h"
#include "tools/artgen/Paint.h"
#include "tools/artgen/Scenery.h"

namespace artgen {

namespace {

void Sieve(cairo_t* cr, tools::Rng& rng) {
  // The shadow is the outer disc moved down by 8, so its lower edge is at 360 + 8 + 352 = 720,
  // exactly the picture height.
  const double c = 360, outer = 352, rimIn = 318;
  FillCircle(cr, c, c + 8, outer, WithAlpha(Hex(0x4A3020), 0.25));
  // The mesh: a pale tray with a fine woven grid, darker towards the rim.
  cairo_save(cr);
  cairo_new_path(cr);
  cairo_arc(cr, c, c, rimIn, 0, 2 * kPi);
  // Until the restore everything is cut to the inner circle, which lets cairo_paint and the square
  // grid run past its edge. The rim lies outside that circle, so it can be drawn only once the
  // clip is lifted.
  cairo_clip(cr);
  cairo_pattern_t* bed = cairo_pattern_create_radial(c, c, 0, c, c, rimIn);
  AddStop(bed, 0, Hex(0xFFF8EA, 0.82));
  AddStop(bed, 0.85, Hex(0xF3E3C8, 0.86));
  AddStop(bed, 1, Hex(0xD9BE98, 0.95));
  cairo_set_source(cr, bed);
  cairo_paint(cr);
  cairo_pattern_destroy(bed);
  SetColor(cr, WithAlpha(Hex(0xA88A66), 0.55));
  cairo_set_line_width(cr, 1.6);
  // Lines lie 14 apart. The dots that follow step by 28 and are shifted by 7, half a cell, so they
  // fall in the middle of every second cell in each direction.
  for (double d = -rimIn; d <= rimIn; d += 14) {
    cairo_move_to(cr, c + d, c - rimIn);
    cairo_line_to(cr, c + d, c + rimIn);
    cairo_move_to(cr, c - rimIn, c + d);
    cairo_line_to(cr, c + rimIn, c + d);
  }
  cairo_stroke(cr);
  // Woven highlights on every other crossing.
  for (double y = -rimIn; y <= rimIn; y += 28)
    for (double x = -rimIn; x <= rimIn; x += 28)
      FillCircle(cr, c + x + 7, c + y + 7, 1.6, WithAlpha(Hex(0xFFFFFF), 0.6));
  // A soft inner shadow: clear up to 0.8 of the radius, about 254, then rising to 30 percent at
  // the rim.
  cairo_pattern_t* inner = cairo_pattern_create_radial(c, c, rimIn * 0.8, c, c, rimIn);
  AddStop(inner, 0, Hex(0x000000, 0));
  AddStop(inner, 1, Hex(0x5A3A20, 0.3));
  cairo_set_source(cr, inner);
  cairo_paint(cr);
  cairo_pattern_destroy(inner);
  cairo_restore(cr);
  // The wooden rim.
  cairo_new_path(cr);
  cairo_arc(cr, c, c, outer, 0, 2 * kPi);
  // The inner circle runs the other way round, so under cairo's default winding rule it cuts a
  // hole and only the ring from 318 to 352 is filled. The arcs meet at angle 0, where the joining
  // line encloses no area.
  cairo_arc_negative(cr, c, c, rimIn, 2 * kPi, 0);
  cairo_pattern_t* wood = cairo_pattern_create_linear(0, c - outer, 0, c + outer);
  AddStop(wood, 0, Hex(0xF2C98E));
  AddStop(wood, 0.5, Hex(0xDDA468));
  AddStop(wood, 1, Hex(0xC08248));
  cairo_set_source(cr, wood);
  cairo_fill(cr);
  cairo_pattern_destroy(wood);
  // Grain lines along the rim.
  SetColor(cr, WithAlpha(Hex(0x9A6434), 0.35));
  cairo_set_line_width(cr, 2);
  for (int i = 0; i < 5; ++i) {
    // Five radii from 324 to 350, all inside the ring.
    double r = rimIn + 6 + i * 6.5;
    double a0 = rng.Range(0, 2 * kPi);
    cairo_new_path(cr);
    cairo_arc(cr, c, c, r, a0, a0 + rng.Range(1.5, 4));
    cairo_stroke(cr);
  }
  cairo_new_path(cr);
  cairo_arc(cr, c, c, outer, 0, 2 * kPi);
  SetColor(cr, Hex(0x8A5A30));
  cairo_set_line_width(cr, 5);
  cairo_stroke(cr);
  cairo_new_path(cr);
  cairo_arc(cr, c, c, rimIn, 0, 2 * kPi);
  cairo_set_line_width(cr, 4);
  cairo_stroke(cr);
  cairo_new_path(cr);
  // From 1.1 to 1.6 pi the arc runs from the left to just past the top, so the wood looks lit from
  // the upper left.
  cairo_arc(cr, c, c, outer - 8, kPi * 1.1, kPi * 1.6);
  SetColor(cr, WithAlpha(Hex(0xFFFFFF), 0.45));
  cairo_set_line_width(cr, 6);
  cairo_stroke(cr);
  // Little brass rivets.
  for (int i = 0; i < 12; ++i) {
    double a = i * kPi / 6, r = (outer + rimIn) / 2;
    FillCircle(cr, c + std::cos(a) * r, c + std::sin(a) * r, 6.5, Hex(0xB08838));
    FillCircle(cr, c + std::cos(a) * r - 1.5, c + std::sin(a) * r - 1.5, 3, Hex(0xFFE6A0));
  }
}

// Rarity frames: each rarity has its own outline shape and ornaments, not only its own colour.
void Frame(cairo_t* cr, int rarity) {
  const double s = 160, m = 10;
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  switch (rarity) {
    case 0: {  // NOMAL: a plain rounded square
      cairo_new_path(cr);
      RoundedRectPath(cr, m, m, s - 2 * m, s - 2 * m, 22);
      StrokeKeep(cr, Hex(0x9AB0C8), 10);
      cairo_new_path(cr);
      RoundedRectPath(cr, m, m, s - 2 * m, s - 2 * m, 22);
      StrokeKeep(cr, Hex(0xD8E4F0), 4);
      cairo_new_path(cr);
      break;
    }
    case 1: {  // BLOND: a scalloped pale-gold edge
      std::vector<Point> pts;
      // Each of the 12 scallops gets 48 / 12 = 4 points: crest, middle, trough, middle. Fewer
      // points would lose the wave.
      const int n = 48;
      for (int i = 0; i < n; ++i) {
        double a = 2 * kPi * i / n;
        double c = std::cos(a), sn = std::sin(a);
        // This bends a circle towards a square with round corners. Along an axis sq is 1; on a
        // diagonal it is 1 / 0.5^0.25 = 1.19, so r goes from 68 to about 81 before the ripple of
        // 3.5 percent either way.
        double sq = 1.0 / std::pow(std::pow(std::abs(c), 4) + std::pow(std::abs(sn), 4), 0.25);
        double r = (s / 2 - m - 2) * sq * (1 + 0.035 * std::cos(a * 12));
        pts.push_back({s / 2 + c * r, s / 2 + sn * r});
      }
      cairo_new_path(cr);
      SmoothClosedPath(cr, pts);
      StrokeKeep(cr, Hex(0xD8B46A), 11);
      StrokeKeep(cr, Hex(0xFFE9B0), 5);
      cairo_new_path(cr);
      for (int i = 0; i < 4; ++i) {
        // i % 2 picks left or right and i / 2 top or bottom: 0 is top left, 1 top right, 2 bottom
        // left and 3 bottom right. The jewels and stars of the other frames are placed the same
        // way.
        double x = i % 2 ? s - 22 : 22, y = i / 2 ? s - 22 : 22;
        FillCircle(cr, x, y, 7, Hex(0xF2D58C));
        FillCircle(cr, x - 2, y - 2, 3, Hex(0xFFFFFF, 0.8));
      }
      break;
    }
    case 2: {  // GOLD: a double gold border with cut corners and jewels
      // Only builds the path. The cut of 26 is the same for both insets: inset 10 gives a top edge
      // from x = 36 to 124, inset 22 one from 48 to 112.
      auto octagon = [&](double inset) {
        double a = inset, b = s - inset, k = 26;
        cairo_new_path(cr);
        cairo_move_to(cr, a + k, a);
        cairo_line_to(cr, b - k, a);
        cairo_line_to(cr, b, a + k);
        cairo_line_to(cr, b, b - k);
        cairo_line_to(cr, b - k, b);
        cairo_line_to(cr, a + k, b);
        cairo_line_to(cr, a, b - k);
        cairo_line_to(cr, a, a + k);
        cairo_close_path(cr);
      };
      octagon(m);
      StrokeKeep(cr, Hex(0xB8860B), 12);
      StrokeKeep(cr, Hex(0xFFD84A), 6);
      octagon(m + 12);
      StrokeKeep(cr, Hex(0xE0A820), 3);
      cairo_new_path(cr);
      const Rgba jewels[] = {Hex(0xFF4F6A), Hex(0x4FA8FF), Hex(0x4FD88A), Hex(0xB06CFF)};
      for (int i = 0; i < 4; ++i) {
        double x = i % 2 ? s - 24 : 24, y = i / 2 ? s - 24 : 24;
        cairo_new_path(cr);
        cairo_move_to(cr, x, y - 9);
        cairo_line_to(cr, x + 8, y);
        cairo_line_to(cr, x, y + 9);
        cairo_line_to(cr, x - 8, y);
        cairo_close_path(cr);
        FillKeep(cr, jewels[i]);
        StrokeKeep(cr, Hex(0xB8860B), 2.5);
        cairo_new_path(cr);
      }
      for (int i = 0; i < 4; ++i) {  // a stud in the middle of each side
        // Goes round clockwise: 0 top, 1 right, 2 bottom, 3 left, each centred on the outer border
        // line.
        double x = i == 0 ? s / 2 : i == 1 ? s - m : i == 2 ? s / 2 : m;
        double y = i == 0 ? m : i == 1 ? s / 2 : i == 2 ? s - m : s / 2;
        FillCircle(cr, x, y, 6, Hex(0xFFE070));
        FillCircle(cr, x - 1.5, y - 1.5, 2.5, Hex(0xFFFFFF));
      }
      break;
    }
    default: {  // RAINBOW: a wavy rainbow band with stars at the corners
      std::vector<Point> pts;
      const int n = 64;
      for (int i = 0; i < n; ++i) {
        double a = 2 * kPi * i / n;
        double c = std::cos(a), sn = std::sin(a);
        // Squared like the scalloped frame, but the power of 5 pushes the corners further out, to
        // 1.23 times the axis radius. Here 64 points carry 16 waves, again 4 to a wave.
        double sq = 1.0 / std::pow(std::pow(std::abs(c), 5) + std::pow(std::abs(sn), 5), 0.2);
        double r = (s / 2 - m - 4) * sq * (1 + 0.03 * std::sin(a * 16));
        pts.push_back({s / 2 + c * r, s / 2 + sn * r});
      }
      cairo_new_path(cr);
      SmoothClosedPath(cr, pts);
      cairo_pattern_t* g = cairo_pattern_create_linear(0, 0, s, s);
      const double hues[] = {0, 40, 60, 130, 200, 270, 320};
      for (int i = 0; i < 7; ++i) AddStop(g, i / 6.0, Hsl(hues[i], 0.9, 0.65));
      cairo_set_source(cr, g);
      cairo_set_line_width(cr, 12);
      // The path is kept so that the thin white line can run down the middle of the band.
      cairo_stroke_preserve(cr);
      cairo_pattern_destroy(g);
      StrokeKeep(cr, Hex(0xFFFFFF, 0.7), 3);
      cairo_new_path(cr);
      for (int i = 0; i < 4; ++i) {
        double x = i % 2 ? s - 18 : 18, y = i / 2 ? s - 18 : 18;
        SoftStarPath(cr, x, y, 15, 7, 5);
        FillKeep(cr, Hsl(50 + i * 70, 1, 0.7));
        StrokeKeep(cr, Hex(0xFFFFFF), 2.5);
        cairo_new_path(cr);
      }
      Sparkle(cr, s / 2, m + 2, 9, Hex(0xFFFFFF));
      Sparkle(cr, s / 2, s - m - 2, 9, Hex(0xFFFFFF));
      break;
    }
  }
}

void SlotBackground(cairo_t* cr) {
  cairo_new_path(cr);
  // The edge at 12 lies within the band from 5 to 15 that the plain frame's wide stroke covers, so
  // no gap shows between them when they are stacked.
  RoundedRectPath(cr, 12, 12, 136, 136, 20);
  FillVertical(cr, 12, 148, Hex(0xFFFFFF, 0.92), Hex(0xEAF4FF, 0.92));
}

void SlotCover(cairo_t* cr) {
  cairo_new_path(cr);
  RoundedRectPath(cr, 14, 14, 132, 132, 20);
  FillVertical(cr, 14, 146, Hex(0xCBD6E8), Hex(0xAEBBD4));
  cairo_new_path(cr);
  CloudPath(cr, 80, 86, 110, 64);
  SetColor(cr, Hex(0xFFFFFF, 0.85));
  cairo_fill(cr);
  TextStyle t;
  t.size = 54;
  t.fill = Hex(0x8C9AB8);
  DrawText(cr, "?", 80, 80, t);
}

void LostMark(cairo_t* cr) {
  cairo_save(cr);
  // With the origin in the middle of the mark, the tilt of -0.2 radians, about 11 degrees
  // anticlockwise, turns rings and text together. The drop is drawn after the restore, so it is
  // not tilted.
  cairo_translate(cr, 80, 80);
  cairo_rotate(cr, -0.2);
  cairo_new_path(cr);
  cairo_arc(cr, 0, 0, 64, 0, 2 * kPi);
  SetColor(cr, Hex(0xFFFFFF, 0.75));
  cairo_fill_preserve(cr);
  SetColor(cr, Hex(0xE0506A));
  cairo_set_line_width(cr, 8);
  cairo_stroke(cr);
  // cairo_stroke has emptied the path, so this inner ring starts without a line from the outer
  // one.
  cairo_arc(cr, 0, 0, 52, 0, 2 * kPi);
  cairo_set_line_width(cr, 3);
  cairo_stroke(cr);
  TextStyle t;
  t.size = 40;
  t.fill = Hex(0xE0506A);
  DrawText(cr, "にげた", 0, -2, t, 96);
  t.size = 15;
  DrawText(cr, "LOST", 0, 30, t);
  cairo_restore(cr);
  // A little drop falling away.
  DropPath(cr, 132, 130, 26);
  SetColor(cr, Hex(0x7CC4F0));
  cairo_fill(cr);
}

void FoundMark(cairo_t* cr) {
  cairo_new_path(cr);
  cairo_arc(cr, 48, 44, 38, 0, 2 * kPi);
  FillKeep(cr, Hex(0xFFF4A8));
  StrokeKeep(cr, Hex(0xF0A830), 5);
  cairo_new_path(cr);
  TextStyle t;
  t.size = 48;
  t.fill = Hex(0xF08830);
  DrawText(cr, "!", 48, 42, t);
  Sparkle(cr, 84, 14, 9, Hex(0xFFD84A));
  Sparkle(cr, 12, 80, 7, Hex(0xFFD84A));
}

void ClockFace(cairo_t* cr) {
  const double c = 90;
  // side takes only the values -1 and 1, which mirrors both the place and the tilt of the bell.
  for (int side = -1; side <= 1; side += 2) {  // alarm bells
    cairo_save(cr);
    cairo_translate(cr, c + side * 50, 30);
    cairo_rotate(cr, side * 0.5);
    cairo_new_path(cr);
    cairo_arc(cr, 0, 0, 22, kPi, 2 * kPi);
    cairo_close_path(cr);
    FillKeep(cr, Hex(0xFF8FAF));
    StrokeKeep(cr, Hex(0xC8587A), 4);
    cairo_restore(cr);
  }
  FillCircle(cr, c, c + 6, 74, WithAlpha(Hex(0x5A3A50), 0.2));
  cairo_new_path(cr);
  cairo_arc(cr, c, c, 74, 0, 2 * kPi);
  cairo_arc_negative(cr, c, c, 60, 2 * kPi, 0);
  FillVertical(cr, c - 74, c + 74, Hex(0xFFB8CC), Hex(0xF07A9C));
  cairo_new_path(cr);
  cairo_arc(cr, c, c, 74, 0, 2 * kPi);
  SetColor(cr, Hex(0xC8587A));
  cairo_set_line_width(cr, 4);
  cairo_stroke(cr);
  for (int i = 0; i < 12; ++i) {
    double a = i * kPi / 6;
    // The marks sit at 67, the middle of the ring from 60 to 74; every third one, at the quarters,
    // is larger.
    FillCircle(cr, c + std::cos(a) * 67, c + std::sin(a) * 67, i % 3 == 0 ? 4 : 2.4, Hex(0xFFFFFF));
  }
  cairo_new_path(cr);
  cairo_arc(cr, c, c, 60, 0, 2 * kPi);
  // At 30 percent opacity the centre lets whatever lies behind it show through.
  SetColor(cr, Hex(0xFFFDF8, 0.3));
  cairo_fill(cr);
}

// Uses the same canvas, centre and radius as the pale centre of ClockFace, so the two line up when
// stacked; change 90 and 60 in both.
void ClockFill(cairo_t* cr) {
  cairo_new_path(cr);
  cairo_arc(cr, 90, 90, 60, 0, 2 * kPi);
  cairo_pattern_t* g = cairo_pattern_create_radial(70, 70, 4, 90, 90, 60);
  AddStop(g, 0, Hex(0xFFFBE0));
  AddStop(g, 1, Hex(0xFFE07A));
  cairo_set_source(cr, g);
  cairo_fill(cr);
  cairo_pattern_destroy(g);
}

void Logo(cairo_t* cr, const std::string& text, const std::string& sub, Rgba top, Rgba bottom, Rgba outer,
          double w, double h, tools::Rng& rng) {
  for (int i = 0; i < 7; ++i)
    Sparkle(cr, rng.Range(20, w - 20), rng.Range(14, h - 14), rng.Range(8, 16), Hsl(rng.Range(0, 360), 1, 0.8));
  // Text sizes follow h: at 240 the main line has size 120 at y = 105.6 and the lower one 31.2 at
  // y = 201.6. The sparkles are already down, so the letters cover them.
  DrawLogoText(cr, text, w / 2, h * 0.44, h * 0.5, top, bottom, outer, w - 30);
  TextStyle t;
  t.size = h * 0.13;
  t.fill = Hex(0xFFFFFF);
  t.outline = outer;
  t.outlineWidth = h * 0.045;
  DrawText(cr, sub, w / 2, h * 0.84, t);
}

void LevelNotice(cairo_t* cr) {
  const double w = 640, h = 360;
  DrawPanel(cr, 8, 8, w - 16, h - 16, 40, Hex(0x7CC4F0));
  // A phone lying flat on a table, seen slightly from above, with a spirit level bubble.
  cairo_save(cr);
  cairo_translate(cr, w / 2, 150);
  // Halving the y axis lays the phone flat. Coordinates below are before the squeeze: the phone's
  // -70 to 80 becomes 115 to 190 on the picture.
  cairo_scale(cr, 1, 0.5);
  FillEllipse(cr, 0, 70, 170, 60, Hex(0xD8E8F4));
  cairo_new_path(cr);
  RoundedRectPath(cr, -130, -70, 260, 150, 26);
  FillKeep(cr, Hex(0x5A6A8A));
  StrokeKeep(cr, Hex(0x3A4A66), 6);
  cairo_new_path(cr);
  RoundedRectPath(cr, -112, -54, 224, 118, 12);
  FillKeep(cr, Hex(0xCFF0FF));
  cairo_new_path(cr);
  cairo_arc(cr, 0, 6, 40, 0, 2 * kPi);
  StrokeKeep(cr, Hex(0x3A9AD8), 6);
  cairo_new_path(cr);
  cairo_restore(cr);
  // Drawn after the restore so that the level bubble stays round. Its y of 153 is the ring's
  // centre in picture units: 150 + 6 * 0.5.
  FillCircle(cr, w / 2, 153, 11, Hex(0x6CD86C));
  FillCircle(cr, w / 2 - 3, 150, 4, Hex(0xFFFFFF, 0.8));
  DrawIcon(cr, Icon::Check, w / 2 + 150, 130, 50, Hex(0x58C858));
  TextStyle t;
  t.size = 40;
  t.fill = Hex(0x3A5A7A);
  DrawText(cr, "スマホを水平にしてね", w / 2, 258, t, w - 80);
  t.size = 22;
  t.bold = false;
  t.fill = Hex(0x6A7A8A);
  DrawText(cr, "たいらにすると はじまるよ", w / 2, 306, t, w - 80);
}

void ShakeWarning(cairo_t* cr) {
  const double w = 520, h = 160;
  cairo_new_path(cr);
  RoundedRectPath(cr, 8, 12, w - 16, h - 24, 40);
  FillVertical(cr, 12, h - 12, Hex(0xFFE15A), Hex(0xFFB22E), true);
  StrokeKeep(cr, Hex(0xE0602A), 8);
  cairo_new_path(cr);
  // Warning triangle.
  cairo_move_to(cr, 90, 38);
  cairo_line_to(cr, 136, 120);
  cairo_line_to(cr, 44, 120);
  cairo_close_path(cr);
  SetColor(cr, Hex(0xE0402A));
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  cairo_set_line_width(cr, 10);
  // A wide stroke with round joins plus a fill in the same red gives the triangle rounded corners;
  // the fill needs the kept path.
  cairo_stroke_preserve(cr);
  cairo_fill(cr);
  TextStyle ex;
  ex.size = 56;
  ex.fill = Hex(0xFFFFFF);
  DrawText(cr, "!", 90, 96, ex);
  TextStyle t;
  t.size = 58;
  t.fill = Hex(0xFFFFFF);
  t.outline = Hex(0xE0402A);
  t.outlineWidth = 12;
  DrawText(cr, "ゆらしすぎ!", 320, h / 2 - 2, t, 330);
}

void GenericSilhouette(cairo_t* cr) {
  // Only id, shape and ears are set here; the other fields stay as DewletLook initialises them.
  DewletLook look;
  look.id = 1;
  look.shape = 0;
  look.ears = 0;
  DrawDewletSilhouette(cr, look, Hex(0x4A3A66, 0.75));
}

}  // namespace

void CollectArt::Add(PictureCatalogue& c, const MasterContent& master) {
  c.Add("Collects/Sieve/sieve", 720, 720, Sieve);
  for (const auto& st : master.stages) {
    const int stage = st.id;
    // The size is given again to DrawScenery, which cannot learn it from here otherwise; keep both
    // pairs equal.
    c.Add("Collects/Backgrounds/stage" + std::to_string(stage), 1334, 750,
          [stage](cairo_t* cr, tools::Rng& rng) { DrawScenery(cr, StageScene(stage), 1334, 750, rng); });
  }
  // The index is the rarity passed to Frame and the spelling is part of the picture path, so
  // neither order nor text can change on its own.
  const char* frames[4] = {"frame_nomal", "frame_blond", "frame_gold", "frame_rainbow"};
  for (int r = 0; r < 4; ++r)
    c.Add(std::string("Collects/Frames/") + frames[r], 160, 160, [r](cairo_t* cr, tools::Rng&) { Frame(cr, r); });
  c.Add("Collects/UI/slot_background", 160, 160, [](cairo_t* cr, tools::Rng&) { SlotBackground(cr); });
  c.Add("Collects/UI/dont_look", 160, 160, [](cairo_t* cr, tools::Rng&) { SlotCover(cr); });
  c.Add("Collects/UI/lost", 160, 160, [](cairo_t* cr, tools::Rng&) { LostMark(cr); });
  c.Add("Collects/UI/found", 96, 96, [](cairo_t* cr, tools::Rng&) { FoundMark(cr); });
  c.Add("Collects/UI/silhouette", 256, 256, [](cairo_t* cr, tools::Rng&) { GenericSilhouette(cr); });
  c.Add("Collects/UI/clock", 180, 180, [](cairo_t* cr, tools::Rng&) { ClockFace(cr); });
  c.Add("Collects/UI/clock_fill", 180, 180, [](cairo_t* cr, tools::Rng&) { ClockFill(cr); });
  // Logo places everything relative to the 640 and 240 passed to it, so they repeat the picture
  // size.
  c.Add("Collects/Logos/start", 640, 240, [](cairo_t* cr, tools::Rng& rng) {
    Logo(cr, "スタート!", "START", Hex(0xFFF07A), Hex(0xFF9A3A), Hex(0xF0507A), 640, 240, rng);
  });
  c.Add("Collects/Logos/end", 640, 240, [](cairo_t* cr, tools::Rng& rng) {
    Logo(cr, "しゅうりょう!", "FINISH", Hex(0xBFF0FF), Hex(0x5AB0FF), Hex(0x5A6AE0), 640, 240, rng);
  });
  c.Add("Collects/UI/horizontal_alert", 640, 360, [](cairo_t* cr, tools::Rng&) { LevelNotice(cr); });
  c.Add("Collects/UI/shake_alert", 520, 160, [](cairo_t* cr, tools::Rng&) { ShakeWarning(cr); });
  c.Add("Collects/UI/pause_button", 120, 120,
        [](cairo_t* cr, tools::Rng&) { DrawIconButton(cr, 60, 56, 50, Icon::Pause, Hex(0x7CB8F0)); });
  c.Add("Collects/UI/howto_button", 120, 120,
        [](cairo_t* cr, tools::Rng&) { DrawIconButton(cr, 60, 56, 50, Icon::Question, Hex(0xFFA85A)); });
}

}  // namespace artgen
