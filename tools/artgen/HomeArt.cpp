/*
 * Draws the aquarium backgrounds, moving effects, plants, decorations and reward cards, and
 * registers them with the catalogue. Small shape functions such as Seaweed, Chest and Coral draw
 * around a given point. Decoration picks among them by level, and both the stand-alone decoration
 * pictures and the reward cards go through it, so a change there shows in both. Sizes and anchor
 * points are set apart from the shapes, in FrameOf, in RewardCard's tables and in Add, and must be
 * kept in step with them. Painting order is the only depth: later shapes cover earlier ones.
 */
#include "tools/artgen/HomeArt.h"

#include <cmath>
#include <string>
#include <utility>

#include "tools/artgen/Paint.h"
#include "tools/artgen/Scenery.h"

namespace artgen {

namespace {

// Size of the full-screen scenes. Add repeats the same numbers when it registers them, so change
// both together.
constexpr double kW = 1334, kH = 750;

// Traces one wavy blade as a closed outline: up the left edge in six steps, then back down the
// right. The phase is drawn once and used for both edges, so they bend together by up to 22
// pixels. Width and sway are fixed; only the height is a parameter.
void Seaweed(cairo_t* cr, double x, double baseY, double height, Rgba c, tools::Rng& rng) {
  cairo_new_path(cr);
  cairo_move_to(cr, x - 10, baseY);
  const int segs = 6;
  double phase = rng.Range(0, kPi);
  for (int i = 1; i <= segs; ++i) {
    double y = baseY - height * i / segs;
    double dx = std::sin(i * 1.1 + phase) * 22;
    // The half-width shrinks from 10 at the root to 0 at the tip. The cast matters, since i / segs
    // in integers would be 0 for each step but the last.
    cairo_line_to(cr, x + dx - 10 * (1 - i / double(segs)), y);
  }
  for (int i = segs; i >= 1; --i) {
    double y = baseY - height * i / segs;
    double dx = std::sin(i * 1.1 + phase) * 22;
    // The extra 4 across and 6 down keep the tip blunt: at i = 3 the edges are 14 apart, at the
    // tip still 4.
    cairo_line_to(cr, x + dx + 10 * (1 - i / double(segs)) + 4, y + 6);
  }
  cairo_line_to(cr, x + 10, baseY);
  cairo_close_path(cr);
  FillKeep(cr, c);
  StrokeKeep(cr, Shade(c, -0.3), 4);
  cairo_new_path(cr);
}

// Drawn around a point inside the chest, not its foot: the body reaches from y = -20 to 50.
// Decoration therefore passes a centre raised by 30 * s, which puts the bottom 20 * s below its
// own anchor.
void Chest(cairo_t* cr, double cx, double cy, double s) {
  cairo_save(cr);
  cairo_translate(cr, cx, cy);
  cairo_scale(cr, s, s);
  Glow(cr, 0, -30, 90, Hex(0xFFE680, 0.7));
  cairo_new_path(cr);
  RoundedRectPath(cr, -70, -20, 140, 70, 10);
  FillKeep(cr, Hex(0xB8743A));
  StrokeKeep(cr, Hex(0x6A3A1A), 5);
  cairo_new_path(cr);
  cairo_move_to(cr, -74, -20);
  cairo_curve_to(cr, -70, -70, 70, -70, 74, -20);
  cairo_close_path(cr);
  FillKeep(cr, Hex(0xC8844A));
  StrokeKeep(cr, Hex(0x6A3A1A), 5);
  cairo_new_path(cr);
  for (int i = -1; i <= 1; i += 2) {
    // One strap runs over lid and body together, from -58 to 50, so it has to be painted after
    // both.
    cairo_rectangle(cr, i * 45 - 7, -58, 14, 108);
  }
  FillKeep(cr, Hex(0xF0C040));
  cairo_new_path(cr);
  RoundedRectPath(cr, -12, -28, 24, 28, 4);
  FillKeep(cr, Hex(0xF0C040));
  StrokeKeep(cr, Hex(0x8A6A1A), 3);
  cairo_new_path(cr);
  // The pearls follow the curve of the lid: their heights are -46, -50, -54, -50 and -46 from left
  // to right.
  for (int i = 0; i < 5; ++i) FillCircle(cr, -40 + i * 20, -54 + std::abs(i - 2) * 4, 9, Hex(0xFFF8F0));
  Sparkle(cr, 30, -80, 14, Hex(0xFFFFFF));
  cairo_restore(cr);
}

void Coral(cairo_t* cr, double cx, double baseY, double s, Rgba c) {
  cairo_save(cr);
  cairo_translate(cr, cx, baseY);
  cairo_scale(cr, s, s);
  // Round caps close the gaps where branches meet at an angle. The restore at the end undoes this
  // setting along with the transform.
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  // Strokes the same line twice, first dark and 6 wider, then in the coral colour, which leaves a
  // 3-unit outline on each side. The first stroke must preserve the path for the second.
  auto branch = [&](double x0, double y0, double x1, double y1, double w) {
    cairo_new_path(cr);
    cairo_move_to(cr, x0, y0);
    cairo_line_to(cr, x1, y1);
    SetColor(cr, Shade(c, -0.3));
    cairo_set_line_width(cr, w + 6);
    cairo_stroke_preserve(cr);
    SetColor(cr, c);
    cairo_set_line_width(cr, w);
    cairo_stroke(cr);
  };
  branch(0, 0, 0, -90, 22);
  branch(0, -40, -50, -110, 16);
  branch(0, -60, 45, -130, 16);
  branch(-50, -110, -70, -150, 12);
  branch(45, -130, 70, -160, 12);
  branch(0, -90, -8, -150, 14);
  // These points repeat the ends of the last three branches; move them together.
  for (auto [x, y] : {std::pair{-70.0, -150.0}, std::pair{70.0, -160.0}, std::pair{-8.0, -150.0}})
    FillCircle(cr, x, y, 9, Shade(c, 0.3));
  cairo_restore(cr);
}

void Castle(cairo_t* cr, double cx, double baseY, double s) {
  cairo_save(cr);
  cairo_translate(cr, cx, baseY);
  cairo_scale(cr, s, s);
  Rgba wall = Hex(0xF4D8E8), edge = Hex(0xB08098);
  auto tower = [&](double x, double w, double h) {
    cairo_new_path(cr);
    cairo_rectangle(cr, x - w / 2, -h, w, h);
    FillKeep(cr, wall);
    StrokeKeep(cr, edge, 4);
    cairo_new_path(cr);
    cairo_move_to(cr, x - w / 2 - 8, -h);
    cairo_line_to(cr, x, -h - w * 0.9);
    cairo_line_to(cr, x + w / 2 + 8, -h);
    cairo_close_path(cr);
    FillKeep(cr, Hex(0x9A8AE8));
    StrokeKeep(cr, Hex(0x6A5AB0), 4);
    cairo_new_path(cr);
    FillEllipse(cr, x, -h * 0.6, w * 0.18, w * 0.26, Hex(0x6A5AB0));
  };
  tower(-70, 50, 150);
  tower(70, 50, 150);
  // The middle tower comes after the side ones and the wall after all three, so the wall hides the
  // towers' feet.
  tower(0, 70, 200);
  cairo_new_path(cr);
  cairo_rectangle(cr, -95, -100, 190, 100);
  FillKeep(cr, wall);
  StrokeKeep(cr, edge, 4);
  cairo_new_path(cr);
  // From pi to 2 pi is the upper half of the circle with y pointing down. The lines then drop to
  // the ground to complete the gate.
  cairo_arc(cr, 0, -30, 24, kPi, 2 * kPi);
  cairo_line_to(cr, 24, 0);
  cairo_line_to(cr, -24, 0);
  cairo_close_path(cr);
  FillKeep(cr, Hex(0x8A6A8A));
  cairo_new_path(cr);
  cairo_restore(cr);
}

void RainbowCrown(cairo_t* cr, double cx, double cy, double s, tools::Rng& rng) {
  cairo_save(cr);
  cairo_translate(cr, cx, cy);
  cairo_scale(cr, s, s);
  const Rgba bands[] = {Hex(0xFF9AA8), Hex(0xFFC88A), Hex(0xFFF09A), Hex(0xA8EBA0), Hex(0x9AD4FF), Hex(0xC4A8FF)};
  for (int i = 0; i < 6; ++i) {
    cairo_new_path(cr);
    // The radius falls by 22 per band, the same as the line width, so the bands touch without
    // overlapping, which would show because they are translucent. Radii run from 300 to 190, and
    // the arcs end at y = 80, level with the pedestal's foot.
    cairo_arc(cr, 0, 80, 300 - i * 22, kPi, 2 * kPi);
    SetColor(cr, WithAlpha(bands[i], 0.8));
    cairo_set_line_width(cr, 22);
    cairo_stroke(cr);
  }
  // A pedestal with a golden crown.
  cairo_new_path(cr);
  RoundedRectPath(cr, -50, 20, 100, 60, 10);
  FillKeep(cr, Hex(0xF4ECF8));
  StrokeKeep(cr, Hex(0xB0A0C0), 4);
  cairo_new_path(cr);
  Glow(cr, 0, -10, 80, Hex(0xFFE680, 0.8));
  DrawIcon(cr, Icon::Crown, 0, -10, 90, Hex(0xF0B020));
  for (int i = 0; i < 10; ++i)
    Sparkle(cr, rng.Range(-260, 260), rng.Range(-200, 40), rng.Range(8, 16), Hex(0xFFFFFF));
  cairo_restore(cr);
}

// Decoration `level` (1..6) drawn at its place in the aquarium; `s` scales it.
void Decoration(cairo_t* cr, int level, double cx, double cy, double s, tools::Rng& rng) {
  switch (level) {
    case 1:  // a clump of seaweed
      // Here s scales spacing and height but not the blades' width. At s = 1.2 the tallest blade
      // is 320 * 1.2 = 384 high.
      for (int i = 0; i < 5; ++i)
        Seaweed(cr, cx + (i - 2) * 34 * s, cy, (200 + (i % 3) * 60) * s, Hsl(120 + i * 8, 0.5, 0.5), rng);
      break;
    case 2:  // shells and starfish
      DrawIcon(cr, Icon::Shell, cx - 80 * s, cy, 90 * s, Hex(0xFFC8D8));
      DrawIcon(cr, Icon::Star, cx + 30 * s, cy + 10 * s, 80 * s, Hex(0xFF9A7A));
      DrawIcon(cr, Icon::Shell, cx + 120 * s, cy + 4 * s, 60 * s, Hex(0xFFE0B0));
      break;
    case 3:  // coral
      Coral(cr, cx - 40 * s, cy, s, Hex(0xFF8A9A));
      Coral(cr, cx + 70 * s, cy + 10 * s, s * 0.7, Hex(0xFFB070));
      break;
    case 4:
      Chest(cr, cx, cy - 30 * s, s);
      break;
    case 5:
      Castle(cr, cx, cy, s);
      break;
    default:
      RainbowCrown(cr, cx, cy, s, rng);
      break;
  }
}

// Each decoration is its own picture, cropped to what it shows: size and the point inside it
// where the drawing stands (its foot on the sand, or the crown's centre). The Home screen places
// the pictures; the reward cards draw the same decorations small.
struct DecorationFrame {
  int w, h;
  double x, y;
  // Passed to Decoration as s. The size and anchor fit only this scale, so changing it means
  // measuring the frame again.
  double scale;
};
// Each frame leaves a small margin around the drawing. For the crown, the outer band reaches 311 *
// 1.15, about 358, to each side of x = 370, so it spans roughly 12 to 728 of the 740 pixels.
DecorationFrame FrameOf(int level) {
  switch (level) {
    case 1: return {260, 420, 130, 410, 1.2};   // seaweed
    case 2: return {520, 220, 245, 110, 1.8};   // shells and starfish
    case 3: return {400, 300, 200, 285, 1.5};   // coral
    case 4: return {300, 230, 150, 200, 1.2};   // treasure chest
    case 5: return {300, 300, 150, 295, 1.05};  // castle
    default: return {740, 380, 370, 280, 1.15}; // rainbow crown
  }
}

// The deep water behind everything: light at the surface fading into deep blue, far rocks and
// weed in silhouette, and the sand floor. Light shafts, bubbles and plants move over it.
void DeepWater(cairo_t* cr, tools::Rng& rng) {
  cairo_new_path(cr);
  cairo_rectangle(cr, 0, 0, kW, kH);
  FillVertical(cr, 0, kH, Hex(0x7FD8F0), Hex(0x134A8C));
  // A soft bright band right under the surface.
  cairo_new_path(cr);
  cairo_rectangle(cr, 0, 0, kW, 90);
  // Fading to zero alpha at y = 90 leaves no visible edge where the band ends.
  FillVertical(cr, 0, 90, Hex(0xFFFFFF, 0.35), Hex(0xFFFFFF, 0));
  // Far rocks and weed, in the blue of the distance.
  for (int layer = 0; layer < 2; ++layer) {
    // The second layer is lower, darker and more opaque, so it reads as nearer.
    const Rgba c = layer == 0 ? Hex(0x2E6FA8, 0.55) : Hex(0x24609A, 0.7);
    const double base = layer == 0 ? 560 : 585;
    cairo_new_path(cr);
    cairo_move_to(cr, 0, kH);
    for (int i = 0; i <= 48; ++i) {
      const double x = kW * i / 48.0;
      // Two waves of different length make an uneven ridge, at most 65 above or below base - 60.
      // The layer number shifts both waves so the two ridges don't run parallel.
      const double y = base - 60 - 40 * std::sin(x / 170.0 + layer * 2.0) - 25 * std::sin(x / 61.0 + layer);
      cairo_line_to(cr, x, y);
    }
    cairo_line_to(cr, kW, kH);
    cairo_close_path(cr);
    SetColor(cr, c);
    cairo_fill(cr);
    for (int i = 0; i < 9; ++i)
      Seaweed(cr, rng.Range(0, kW), base - 20, rng.Range(90, 170), WithAlpha(Hex(0x1F5A8E), 0.7), rng);
  }
  // The sand floor with ripples and pebbles.
  cairo_new_path(cr);
  cairo_move_to(cr, 0, 575);
  cairo_curve_to(cr, kW * 0.3, 548, kW * 0.62, 600, kW, 562);
  cairo_line_to(cr, kW, kH);
  cairo_line_to(cr, 0, kH);
  cairo_close_path(cr);
  // The gradient starts at 548, the highest control point of the sand's edge, which the curve
  // cannot pass.
  FillVertical(cr, 548, kH, Hex(0xF8E2B4), Hex(0xD9B27C));
  // Colour and line width stay set in the context, so one call serves all the ripples below.
  SetColor(cr, WithAlpha(Hex(0xC49A66), 0.55));
  cairo_set_line_width(cr, 3);
  for (int i = 0; i < 16; ++i) {
    const double x = rng.Range(0, kW), y = rng.Range(595, 700);
    cairo_new_path(cr);
    // Only the top of a circle centred 30 below y, giving a shallow arch about 47 wide. Each
    // ripple needs its own new path, or cairo would link them with lines.
    cairo_arc(cr, x, y + 30, 40, kPi * 1.3, kPi * 1.7);
    cairo_stroke(cr);
  }
  for (int i = 0; i < 10; ++i)
    FillEllipse(cr, rng.Range(0, kW), rng.Range(590, 690), rng.Range(12, 26), rng.Range(7, 12), Hex(0xB49C86));
}

// A shaft of light from the surface: bright at the top, gone before the floor.
void LightShaft(cairo_t* cr) {
  const double w = 220, h = 640;
  cairo_new_path(cr);
  cairo_move_to(cr, w * 0.32, 0);
  cairo_line_to(cr, w * 0.68, 0);
  cairo_line_to(cr, w, h);
  cairo_line_to(cr, 0, h);
  cairo_close_path(cr);
  FillVertical(cr, 0, h, Hex(0xFFFFFF, 0.5), Hex(0xFFFFFF, 0));
}

void Bubble(cairo_t* cr) {
  cairo_new_path(cr);
  // Radius 13 plus half the 2.5 line is 14.25, which stays inside the 32-pixel picture.
  cairo_arc(cr, 16, 16, 13, 0, 2 * kPi);
  SetColor(cr, Hex(0xFFFFFF, 0.18));
  cairo_fill_preserve(cr);
  SetColor(cr, Hex(0xFFFFFF, 0.85));
  cairo_set_line_width(cr, 2.5);
  cairo_stroke(cr);
  FillCircle(cr, 11, 11, 3.5, Hex(0xFFFFFF, 0.9));
}

// A plant that sways from its root (the middle of the bottom edge).
void Plant(cairo_t* cr, int kind, tools::Rng& rng) {
  switch (kind) {
    case 1:  // tall kelp
      for (int i = 0; i < 3; ++i) Seaweed(cr, 50 + i * 34, 340, 250 + i * 30, Hsl(140 - i * 12, 0.55, 0.42), rng);
      break;
    case 2:  // a short bushy clump
      for (int i = 0; i < 5; ++i) Seaweed(cr, 30 + i * 30, 220, 120 + (i % 2) * 60, Hsl(100 + i * 10, 0.5, 0.5), rng);
      break;
    default:  // pink sea grass
      for (int i = 0; i < 4; ++i) Seaweed(cr, 40 + i * 30, 260, 160 + (i % 3) * 40, Hsl(330 + i * 6, 0.55, 0.68), rng);
      break;
  }
}

// The level must be 1 to 6, since it indexes both tables below directly.
void RewardCard(cairo_t* cr, int level, tools::Rng& rng) {
  const double w = 480, h = 340;
  DrawPanel(cr, 6, 6, w - 12, h - 12, 34, Hex(0x5AB8F0), Hex(0xEAF8FF));
  cairo_save(cr);
  cairo_new_path(cr);
  RoundedRectPath(cr, 30, 60, w - 60, 200, 20);
  // The clip is set before the scaling, so it is in card coordinates. It hides the parts of the
  // scene outside the window.
  cairo_clip(cr);
  cairo_translate(cr, 30, 60);
  cairo_scale(cr, (w - 60) / kW, 200 / (kH * 0.4));
  // Moves the lowest 40 percent of the scene into the window. The calls act on points in reverse
  // order: (0, 450) becomes (0, 0) and lands at (30, 60), while (1334, 750) lands at (450, 260).
  // Width and height are scaled differently, so the scene is squeezed sideways.
  cairo_translate(cr, 0, -kH * 0.6);
  DrawScenery(cr, Scene::Aquarium, kW, kH, rng);
  // Drops the clip and transform, so the decoration and text are placed in card pixels and may
  // reach beyond the window.
  cairo_restore(cr);
  // Entry 0 is a filler so that the level can be the index.
  const double scales[] = {0, 0.55, 0.9, 0.75, 0.8, 0.55, 0.32};
  const double offsets[] = {0, 240, 220, 245, 220, 240, 210};
  Decoration(cr, level, w / 2, offsets[level], scales[level], rng);
  TextStyle t;
  t.size = 30;
  t.fill = Hex(0x3A6A9A);
  DrawText(cr, "かざりがふえたよ!", w / 2, 34, t, w - 80);
  t.size = 22;
  t.fill = Hex(0x5A7A9A);
  DrawText(cr, "レベル " + std::to_string(level), w / 2, 290, t);
}

void TalkSign(cairo_t* cr) {
  cairo_new_path(cr);
  EllipsePath(cr, 48, 40, 40, 30);
  cairo_move_to(cr, 26, 62);
  cairo_line_to(cr, 18, 88);
  cairo_line_to(cr, 44, 68);
  // Filling closes the tail's open side by itself, while the stroke leaves that side undrawn.
  FillKeep(cr, Hex(0xFFFFFF));
  StrokeKeep(cr, Hex(0x7A5A6A), 4);
  cairo_new_path(cr);
  FillEllipse(cr, 48, 40, 37, 27, Hex(0xFFFFFF));
  for (int i = -1; i <= 1; ++i) FillCircle(cr, 48 + i * 18, 40, 6, Hex(0xFF7FA8));
}

}  // namespace

void HomeArt::Add(PictureCatalogue& c) {
  c.Add("Home/Background/aquarium", 1334, 750,
        [](cairo_t* cr, tools::Rng& rng) { DrawScenery(cr, Scene::Aquarium, kW, kH, rng); });
  c.Add("Home/Background/deep_water", 1334, 750, [](cairo_t* cr, tools::Rng& rng) { DeepWater(cr, rng); });
  c.Add("Home/Effects/light_shaft", 220, 640, [](cairo_t* cr, tools::Rng&) { LightShaft(cr); });
  c.Add("Home/Effects/bubble", 32, 32, [](cairo_t* cr, tools::Rng&) { Bubble(cr); });
  // Row 0 is unused so that kind can be the index.
  const int plantSize[][2] = {{0, 0}, {160, 350}, {180, 230}, {160, 270}};
  for (int kind = 1; kind <= 3; ++kind)
    c.Add("Home/Plants/plant" + std::to_string(kind), plantSize[kind][0], plantSize[kind][1],
          [kind](cairo_t* cr, tools::Rng& rng) { Plant(cr, kind, rng); });
  for (int level = 1; level <= 6; ++level) {
    const DecorationFrame f = FrameOf(level);
    // Level and frame are captured by value, so each callback keeps its own copy after the loop
    // moves on.
    c.Add("Home/Decorations/decoration" + std::to_string(level), f.w, f.h, [level, f](cairo_t* cr, tools::Rng& rng) {
      Decoration(cr, level, f.x, f.y, f.scale, rng);
    });
    c.Add("Home/Rewards/reward" + std::to_string(level), 480, 340,
          [level](cairo_t* cr, tools::Rng& rng) { RewardCard(cr, level, rng); });
  }
  c.Add("Home/UI/talk_sign", 96, 96, [](cairo_t* cr, tools::Rng&) { TalkSign(cr); });
  // The server's downloadable content (not packaged): the aquarium in winter, which replaces
  // Home/Background/aquarium on phones that fetched it (see server/data/content/catalogue.json).
  c.Add("ServerData/content/aquarium_winter", 1334, 750, [](cairo_t* cr, tools::Rng& rng) {
    DrawScenery(cr, Scene::Aquarium, kW, kH, rng);
    // A cold blue veil over the water, snow heaped on the sand, and flakes drifting down.
    cairo_rectangle(cr, 0, 0, kW, kH);
    FillVertical(cr, 0, kH, Hex(0xCFE8FF, 0.35), Hex(0xFFFFFF, 0.15));
    for (int i = 0; i < 9; ++i) {
      double x = i * kW / 8.0 + rng.Range(-40, 40);
      // Centred 10 below the picture's edge, so only the top 30 to 60 pixels of each heap show.
      FillEllipse(cr, x, kH + 10, rng.Range(110, 170), rng.Range(40, 70), Hex(0xFFFFFF, 0.95));
    }
    for (int i = 0; i < 140; ++i) {
      double x = rng.Range(0, kW), y = rng.Range(0, kH - 40), r = rng.Range(2.5, 7.5);
      FillCircle(cr, x, y, r, Hex(0xFFFFFF, rng.Range(0.6, 0.95)));
    }
    for (int i = 0; i < 14; ++i) Sparkle(cr, rng.Range(40, kW - 40), rng.Range(30, kH - 120), rng.Range(12, 22), Hex(0xFFFFFF, 0.9));
  });
}

}  // namespace artgen
