/*
 * Registers vector drawings with the picture catalogue: a speech bubble, a family of round emotion
 * bubbles and one badge per type. Add walks the ids and types and hands over a path, a pixel size
 * and a lambda, which calls the matching painter with a cairo context. The painters work in fixed
 * coordinates that suit the registered size, so the two have to change together. Within a painter
 * the layers go down from back to front, so the order of calls decides what covers what.
 */
#include "tools/artgen/BubbleArt.h"

#include <cmath>
#include <cstdio>
#include <tuple>

#include "tools/artgen/DewletArt.h"
#include "tools/artgen/Paint.h"

namespace artgen {

namespace {

const Rgba kBubbleInk = Hex(0x7A5A6A);

// The plain speech bubble: wide enough for a line of talk, tail at the lower left, drawn as one
// outline so the tail joins the bubble without a seam.
void SpeechBubblePath(cairo_t* cr, double dy) {
  const double x0 = 10, y0 = 10 + dy, x1 = 390, y1 = 186 + dy, r = 58;
  cairo_new_path(cr);
  cairo_move_to(cr, x0 + r, y0);
  cairo_line_to(cr, x1 - r, y0);
  cairo_arc(cr, x1 - r, y0 + r, r, -kPi / 2, 0);
  cairo_line_to(cr, x1, y1 - r);
  cairo_arc(cr, x1 - r, y1 - r, r, 0, kPi / 2);
  cairo_line_to(cr, 140, y1);
  // The bottom edge runs right to left: it leaves the body at x = 140, curves out to the tip at x
  // = 50 and returns at x = 90, before the corner begins at x0 + r = 68.
  cairo_curve_to(cr, 124, y1 + 20, 92, y1 + 38, 50, y1 + 44);
  cairo_curve_to(cr, 72, y1 + 28, 86, y1 + 14, 90, y1);
  cairo_line_to(cr, x0 + r, y1);
  cairo_arc(cr, x0 + r, y1 - r, r, kPi / 2, kPi);
  cairo_line_to(cr, x0, y0 + r);
  cairo_arc(cr, x0 + r, y0 + r, r, kPi, 3 * kPi / 2);
  cairo_close_path(cr);
}

void SpeechBubble(cairo_t* cr) {
  SpeechBubblePath(cr, 5);
  SetColor(cr, WithAlpha(Hex(0x5A3A50), 0.15));
  cairo_fill(cr);
  // cairo_fill has used up the shadow's path, so the outline is built again without the offset.
  // The white fill then keeps it for the ink stroke.
  SpeechBubblePath(cr, 0);
  SetColor(cr, Hex(0xFFFFFF));
  cairo_fill_preserve(cr);
  SetColor(cr, kBubbleInk);
  cairo_set_line_width(cr, 6);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  cairo_stroke(cr);
  FillEllipse(cr, 70, 44, 26, 9, Hex(0xE8F4FF));
}

// A round emotion bubble with little thought puffs; the symbol goes in the middle.
void EmotionFrame(cairo_t* cr, Rgba tint) {
  FillCircle(cr, 66, 69, 50, WithAlpha(Hex(0x5A3A50), 0.15));
  cairo_new_path(cr);
  cairo_arc(cr, 66, 62, 50, 0, 2 * kPi);
  SetColor(cr, Mix(Hex(0xFFFFFF), tint, 0.2));
  cairo_fill_preserve(cr);
  SetColor(cr, kBubbleInk);
  cairo_set_line_width(cr, 5);
  cairo_stroke(cr);
  // The smaller puff ends at y = 122 + 5 + 1.75 = 128.75, stroke included, just inside the 132
  // pixel picture.
  for (auto [x, y, r] : {std::tuple{24.0, 110.0, 9.0}, std::tuple{12.0, 122.0, 5.0}}) {
    cairo_new_path(cr);
    cairo_arc(cr, x, y, r, 0, 2 * kPi);
    SetColor(cr, Hex(0xFFFFFF));
    cairo_fill_preserve(cr);
    SetColor(cr, kBubbleInk);
    cairo_set_line_width(cr, 3.5);
    cairo_stroke(cr);
  }
}

void Emotion(cairo_t* cr, int number, int type) {
  const int kinds = 28;
  // number counts from 1 and wraps after 28: 1 gives kind 0, 28 gives kind 27 and 29 is kind 0
  // again. It must not be below 1, since 0 would give kind -1 and an index before the start of
  // colors. The colours stand in the order of the cases, one per kind.
  const int kind = (number - 1) % kinds;
  const double cx = 66, cy = 62;
  const Rgba colors[] = {Hex(0xFF5C8A), Hex(0x6C7CFF), Hex(0xFF8A3D), Hex(0x4FA8E8), Hex(0x58B8F0),
                         Hex(0xF04848), Hex(0xFFC83D), Hex(0x8A7CC8), Hex(0xFFB020), Hex(0xFF7EB8),
                         Hex(0x58A8E8), Hex(0xFFC020), Hex(0xFF9A20), Hex(0x7A8AA8), Hex(0xFFB000),
                         Hex(0x9A6CF0), Hex(0x8A7A8A), Hex(0xFF8AA0), Hex(0xFF4F7A), Hex(0xFF9EC7),
                         Hex(0x40A8D8), Hex(0xE8B830), Hex(0x58B858), Hex(0xE85A6A),
                         Hex(0xF0B020), Hex(0xB070E0), Hex(0x40B8E0), Hex(0xFFA020)};
  const Rgba c = colors[kind];
  // The bubble takes a hint of the colour of the type that shows it.
  EmotionFrame(cr, type >= 0 ? TypeColor(type) : c);
  switch (kind) {
    case 0: DrawIcon(cr, Icon::Heart, cx, cy, 60, c); break;
    case 1: DrawIcon(cr, Icon::Note, cx, cy, 58, c); break;
    case 2: {
      cairo_new_path(cr);
      RoundedRectPath(cr, cx - 7, cy - 32, 14, 42, 7);
      SetColor(cr, c);
      cairo_fill(cr);
      FillCircle(cr, cx, cy + 24, 8, c);
      break;
    }
    case 3: DrawIcon(cr, Icon::Question, cx, cy, 62, c); break;
    case 4:
      DropPath(cr, cx + 4, cy, 54);
      SetColor(cr, c);
      cairo_fill(cr);
      FillEllipse(cr, cx - 4, cy + 6, 5, 8, WithAlpha(Hex(0xFFFFFF), 0.8));
      break;
    case 5: {
      // Four bulging corners: the cartoon "cross" of annoyance.
      for (int i = 0; i < 4; ++i) {
        cairo_save(cr);
        cairo_translate(cr, cx, cy);
        // The four turns are 45, 135, 225 and 315 degrees about the bubble's centre; save and
        // restore keep them from adding up.
        cairo_rotate(cr, i * kPi / 2 + kPi / 4);
        cairo_new_path(cr);
        cairo_move_to(cr, 6, -14);
        cairo_curve_to(cr, 8, -26, 26, -26, 26, -8);
        cairo_curve_to(cr, 26, -4, 20, -6, 14, -6);
        SetColor(cr, c);
        cairo_set_line_width(cr, 7);
        cairo_stroke(cr);
        cairo_restore(cr);
      }
      break;
    }
    case 6: DrawIcon(cr, Icon::Sparkles, cx, cy, 70, c); break;
    case 7: {
      TextStyle t;
      t.fill = c;
      t.size = 26;
      DrawText(cr, "Z", cx - 16, cy + 14, t);
      t.size = 32;
      DrawText(cr, "Z", cx + 2, cy - 2, t);
      t.size = 38;
      DrawText(cr, "Z", cx + 20, cy - 20, t, 0);
      break;
    }
    case 8: DrawIcon(cr, Icon::Star, cx, cy, 64, c); break;
    case 9:
      for (int i = 0; i < 5; ++i) {
        // Starting at -90 degrees puts the first petal at the top, as y grows downwards; the
        // others follow 72 degrees apart. The yellow centre comes last to cover the middle.
        double a = i * 2 * kPi / 5 - kPi / 2;
        FillCircle(cr, cx + std::cos(a) * 16, cy + std::sin(a) * 16, 13, c);
      }
      FillCircle(cr, cx, cy, 10, Hex(0xFFD84A));
      break;
    case 10: {
      // A sad little face with a tear.
      cairo_new_path(cr);
      cairo_set_line_width(cr, 5);
      SetColor(cr, kBubbleInk);
      // With y growing downwards, an arc from 1.1 to 1.9 pi passes over the top of its circle and
      // bends upwards. The mouth below does the same, which makes it a frown.
      cairo_arc(cr, cx - 14, cy - 4, 6, kPi * 1.1, kPi * 1.9);
      // Without a new sub-path cairo would draw a line from the end of the first arc to the start
      // of the second.
      cairo_new_sub_path(cr);
      cairo_arc(cr, cx + 14, cy - 4, 6, kPi * 1.1, kPi * 1.9);
      cairo_stroke(cr);
      cairo_new_path(cr);
      cairo_arc(cr, cx, cy + 22, 10, kPi * 1.2, kPi * 1.8);
      cairo_stroke(cr);
      DropPath(cr, cx + 20, cy + 12, 20);
      SetColor(cr, c);
      cairo_fill(cr);
      break;
    }
    case 11:
      FillCircle(cr, cx, cy - 8, 22, c);
      cairo_new_path(cr);
      RoundedRectPath(cr, cx - 11, cy + 12, 22, 16, 4);
      SetColor(cr, Hex(0x9A8A7A));
      cairo_fill(cr);
      FillEllipse(cr, cx - 8, cy - 16, 6, 9, WithAlpha(Hex(0xFFFFFF), 0.7));
      break;
    case 12:
      for (int i = 0; i < 8; ++i) {
        double a = i * kPi / 4;
        cairo_new_path(cr);
        cairo_move_to(cr, cx + std::cos(a) * 24, cy + std::sin(a) * 24);
        cairo_line_to(cr, cx + std::cos(a) * 34, cy + std::sin(a) * 34);
        SetColor(cr, c);
        cairo_set_line_width(cr, 6);
        cairo_stroke(cr);
      }
      FillCircle(cr, cx, cy, 18, c);
      break;
    case 13:
      DrawIcon(cr, Icon::Cloud, cx, cy - 8, 64, c);
      for (int i = -1; i <= 1; ++i) {
        DropPath(cr, cx + i * 16, cy + 26, 14);
        SetColor(cr, Hex(0x58A8E8));
        cairo_fill(cr);
      }
      break;
    case 14: DrawIcon(cr, Icon::Bolt, cx, cy, 62, c); break;
    case 15:
      DrawIcon(cr, Icon::Note, cx - 12, cy + 4, 42, c);
      DrawIcon(cr, Icon::Note, cx + 16, cy - 10, 36, Shade(c, 0.2));
      break;
    case 16:
      for (int i = -1; i <= 1; ++i) FillCircle(cr, cx + i * 20, cy + 4, 7, c);
      break;
    case 17: {
      cairo_new_path(cr);
      SetColor(cr, c);
      cairo_set_line_width(cr, 6);
      cairo_arc(cr, cx - 15, cy - 2, 9, kPi * 1.1, kPi * 1.9);
      cairo_new_sub_path(cr);
      cairo_arc(cr, cx + 15, cy - 2, 9, kPi * 1.1, kPi * 1.9);
      cairo_stroke(cr);
      cairo_new_path(cr);
      // This arc passes through the bottom of its circle instead, which makes the mouth a smile.
      cairo_arc(cr, cx, cy + 8, 12, 0.15 * kPi, 0.85 * kPi);
      cairo_stroke(cr);
      break;
    }
    case 18:
      DrawIcon(cr, Icon::Heart, cx - 12, cy + 8, 40, c);
      DrawIcon(cr, Icon::Heart, cx + 16, cy - 12, 30, Shade(c, 0.25));
      break;
    case 19: DrawIcon(cr, Icon::Candy, cx, cy, 60, c); break;
    case 20: DrawIcon(cr, Icon::Fish, cx, cy, 62, c); break;
    case 21: DrawIcon(cr, Icon::Moon, cx, cy, 60, c); break;
    case 22: DrawIcon(cr, Icon::Leaf, cx, cy, 56, c); break;
    case 23: DrawIcon(cr, Icon::Gift, cx, cy, 56, c); break;
    case 24: DrawIcon(cr, Icon::Crown, cx, cy, 60, c); break;
    case 25: {
      const Rgba bands[3] = {Hex(0xFF7A8A), Hex(0xFFD84A), Hex(0x6AC8F0)};
      for (int i = 0; i < 3; ++i) {
        cairo_new_path(cr);
        // Upper half circles with radii 34, 24 and 14; at a line width of 9 a gap of 1 stays
        // between the bands.
        cairo_arc(cr, cx, cy + 16, 34 - i * 10, kPi, 2 * kPi);
        SetColor(cr, bands[i]);
        cairo_set_line_width(cr, 9);
        cairo_stroke(cr);
      }
      break;
    }
    case 26: DrawIcon(cr, Icon::Gem, cx, cy, 58, c); break;
    // Kind 27, the last one, lands here.
    default:
      DrawIcon(cr, Icon::Star, cx - 6, cy + 6, 48, c);
      Sparkle(cr, cx + 22, cy - 20, 12, Hex(0xFFD84A));
      break;
  }
}

// type indexes kIcons directly, so it must lie in 0 to kDewletTypeCount - 1. Both ways of filling
// have to leave the circle path in place, because the white rim is stroked from it afterwards.
void TypeIcon(cairo_t* cr, int type) {
  const double cx = 48, cy = 48, r = 42;
  Rgba base = TypeColor(type);
  FillCircle(cr, cx, cy + 3, r, WithAlpha(Shade(base, -0.5), 0.35));
  cairo_new_path(cr);
  cairo_arc(cr, cx, cy, r, 0, 2 * kPi);
  if (type == kLegend) {
    cairo_pattern_t* g = cairo_pattern_create_linear(cx - r, cy - r, cx + r, cy + r);
    const double hues[] = {330, 40, 60, 140, 200, 270};
    for (int i = 0; i < 6; ++i) AddStop(g, i / 5.0, Hsl(hues[i], 0.85, 0.62));
    cairo_set_source(cr, g);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(g);
  } else {
    FillVertical(cr, cy - r, cy + r, Shade(base, 0.3), Shade(base, -0.1), true);
  }
  SetColor(cr, Hex(0xFFFFFF));
  cairo_set_line_width(cr, 5);
  cairo_stroke(cr);
  FillEllipse(cr, cx, cy - 22, 24, 10, WithAlpha(Hex(0xFFFFFF), 0.3));
  // Listed in the order of the type numbers. A higher kDewletTypeCount would still compile and
  // leave the added slots at the zero value of Icon, so extend both together.
  static const Icon kIcons[kDewletTypeCount] = {Icon::Flame, Icon::Drop, Icon::Bolt, Icon::Moon,
                                                Icon::Leaf, Icon::Heart, Icon::Crown};
  DrawIcon(cr, kIcons[type], cx, cy + 1, 50, Hex(0xFFFFFF));
}

}  // namespace

void BubbleArt::Add(PictureCatalogue& catalogue, const MasterContent& master) {
  for (int id : master.BubbleIds()) {
    char path[64];
    std::snprintf(path, sizeof path, "Dewlet/SpeechBubble/%03d", id);
    // Id 0 is the plain speech bubble; other ids are emotions and also pick the symbol, so id 5
    // becomes "Dewlet/SpeechBubble/005" with kind 4.
    if (id == 0) catalogue.Add(path, 400, 240, [](cairo_t* cr, tools::Rng&) { SpeechBubble(cr); });
    else {
      const int type = master.EmotionType(id);
      // id and type are captured by value, so the drawing does not depend on the loop or on
      // master.
      catalogue.Add(path, 132, 132, [id, type](cairo_t* cr, tools::Rng&) { Emotion(cr, id, type); });
    }
  }
  for (int t = 0; t < kDewletTypeCount; ++t) {
    char path[64];
    std::snprintf(path, sizeof path, "Dewlet/TypeIcon/%03d", t);
    catalogue.Add(path, 96, 96, [t](cairo_t* cr, tools::Rng&) { TypeIcon(cr, t); });
  }
}

}  // namespace artgen
