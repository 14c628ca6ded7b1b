/*
 * Draws candy grains and two light effects and registers them with the picture catalogue. Grains
 * are square, 40, 60 or 80 pixels wide, and take their measures from that width, so one painter
 * serves all three sizes. A painter builds its shape as the current cairo path and, except for the
 * rainbow star, passes it to Finish for colour, outline and gloss. Random turns and specks come
 * from the generator handed to each drawing, so adding or moving a draw changes the values that
 * later ones get.
 */
#include "tools/artgen/CandyArt.h"

#include <cmath>
#include <string>

#include "tools/artgen/Paint.h"

namespace artgen {

namespace {

struct SizeSpec {
  const char* name;
  int pixels;
};
const SizeSpec kSizes[3] = {{"small", 40}, {"medium", 60}, {"big", 80}};

// Shading shared by every grain: light from the top left, a gloss spot and a soft outline.
void Finish(cairo_t* cr, double c, double r, Rgba base, bool outline = true) {
  cairo_pattern_t* g = cairo_pattern_create_radial(c - r * 0.35, c - r * 0.4, r * 0.05, c, c, r * 1.1);
  AddStop(g, 0, Shade(base, 0.6));
  AddStop(g, 0.6, base);
  AddStop(g, 1, Shade(base, -0.22));
  cairo_set_source(cr, g);
  cairo_fill_preserve(cr);
  cairo_pattern_destroy(g);
  if (outline) {
    SetColor(cr, Shade(base, -0.38));
    // Small grains keep a visible edge: at 40 pixels r * 0.07 is 1.18, so 1.5 applies, while at 80
    // pixels it is 2.35.
    cairo_set_line_width(cr, std::max(1.5, r * 0.07));
    cairo_stroke(cr);
  }
  cairo_new_path(cr);
  cairo_save(cr);
  cairo_translate(cr, c - r * 0.32, c - r * 0.38);
  cairo_rotate(cr, -0.7);
  FillEllipse(cr, 0, 0, r * 0.28, r * 0.14, WithAlpha(Hex(0xFFFFFF), 0.85));
  cairo_restore(cr);
}

// A konpeito: a sugar ball covered with soft bumps.
void Konpeito(cairo_t* cr, int px, Rgba base, tools::Rng& rng, int bumps) {
  // A radius of 0.42 leaves a margin of 8 percent of the picture on each side, which the outline
  // needs.
  const double c = px / 2.0, r = px * 0.42;
  double rot = rng.Range(0, 360);
  cairo_new_path(cr);
  SoftStarPath(cr, c, c, r, r * 0.84, bumps, rot);
  Finish(cr, c, r, base);
  // Tiny sugar specks.
  for (int i = 0; i < 4; ++i) {
    // Staying within 0.55 of the radius keeps the specks well inside the bumps, whose valleys
    // reach in to 0.84.
    double a = rng.Range(0, 2 * kPi), d = rng.Range(0.1, 0.55) * r;
    FillCircle(cr, c + std::cos(a) * d, c + std::sin(a) * d, std::max(0.8, px * 0.025),
               WithAlpha(Hex(0xFFFFFF), 0.6));
  }
}

// Stages 1 and 2 have their own candy and any other number gets the star, so a new stage is drawn
// even without a case here.
void StageGrain(cairo_t* cr, int stage, int px, tools::Rng& rng) {
  const double c = px / 2.0, r = px * 0.42;
  cairo_new_path(cr);
  switch (stage) {
    case 1: {  // the candy coast: a sea-glass shell candy
      cairo_save(cr);
      cairo_translate(cr, c, c);
      cairo_rotate(cr, rng.Range(-0.4, 0.4));
      cairo_move_to(cr, -r, r * 0.35);
      cairo_curve_to(cr, -r * 1.05, -r * 0.9, r * 1.05, -r * 0.9, r, r * 0.35);
      cairo_curve_to(cr, r * 0.5, r * 0.85, -r * 0.5, r * 0.85, -r, r * 0.35);
      cairo_close_path(cr);
      // The path keeps its tilt, but the transform is undone before Finish so that the light still
      // comes from the top left.
      cairo_restore(cr);
      Finish(cr, c, r, Hsl(180, 0.55, 0.66));
      cairo_save(cr);
      cairo_translate(cr, c, c);
      SetColor(cr, WithAlpha(Hex(0xFFFFFF), 0.65));
      cairo_set_line_width(cr, std::max(1.2, px * 0.03));
      // Five ribs fan out from one point near the bottom; the outer ones end lower, at -0.11 r
      // against -0.35 r in the middle.
      for (int i = -2; i <= 2; ++i) {
        cairo_move_to(cr, 0, r * 0.55);
        cairo_line_to(cr, i * r * 0.36, -r * 0.35 + std::abs(i) * r * 0.12);
      }
      cairo_stroke(cr);
      cairo_restore(cr);
      break;
    }
    case 2: {  // the drop forest: a glossy fruit drop, a pillow-shaped hard candy
      // One colour for all three sizes: a grain keeps its look while it wears down.
      const double hue = 350;
      cairo_save(cr);
      cairo_translate(cr, c, c);
      cairo_rotate(cr, rng.Range(-0.5, 0.5));
      RoundedRectPath(cr, -r * 0.95, -r * 0.8, r * 1.9, r * 1.6, r * 0.7);
      cairo_restore(cr);
      Finish(cr, c, r, Hsl(hue, 0.85, 0.62));
      // Translucent candy: a bright inner glow and a dusting of sugar.
      Glow(cr, c + r * 0.15, c + r * 0.2, r * 0.6, Hsl(hue + 10, 1, 0.8, 0.6));
      for (int i = 0; i < 5; ++i)
        FillCircle(cr, c + rng.Range(-0.6, 0.6) * r, c + rng.Range(-0.5, 0.5) * r, std::max(0.8, px * 0.02),
                   WithAlpha(Hex(0xFFFFFF), 0.7));
      break;
    }
    default: {  // wonderland: a rainbow star candy
      double rot = -90 + rng.Range(-20, 20);
      SoftStarPath(cr, c, c + r * 0.05, r * 1.02, r * 0.55, 5, rot);
      cairo_pattern_t* g = cairo_pattern_create_linear(c - r, c - r, c + r, c + r);
      const double hues[] = {330, 45, 140, 200, 270};
      // The fill is a gradient of five hues, while Finish takes a single colour, so this case does
      // its own fill, outline and gloss.
      for (int i = 0; i < 5; ++i) AddStop(g, i / 4.0, Hsl(hues[i], 0.85, 0.72));
      cairo_set_source(cr, g);
      cairo_fill_preserve(cr);
      cairo_pattern_destroy(g);
      SetColor(cr, Hsl(280, 0.4, 0.5));
      cairo_set_line_width(cr, std::max(1.5, r * 0.07));
      cairo_stroke(cr);
      FillEllipse(cr, c - r * 0.2, c - r * 0.25, r * 0.18, r * 0.1, WithAlpha(Hex(0xFFFFFF), 0.85));
      break;
    }
  }
}

void DewletGrain(cairo_t* cr, int px, tools::Rng& rng) {
  const double c = px / 2.0;
  Glow(cr, c, c, px * 0.5, Hsl(280, 0.8, 0.9, 0.5));
  Konpeito(cr, px, Hsl(265, 0.55, 0.86), rng, 9);
  Sparkle(cr, c + px * 0.18, c - px * 0.2, px * 0.12, Hex(0xFFFFFF));
}

void VanishSparkle(cairo_t* cr, tools::Rng& rng) {
  const double c = 64;
  Glow(cr, c, c, 44, Hsl(45, 1, 0.75, 0.85));
  cairo_new_path(cr);
  cairo_arc(cr, c, c, 34, 0, 2 * kPi);
  SetColor(cr, Hsl(45, 1, 0.7, 0.9));
  cairo_set_line_width(cr, 5);
  cairo_stroke(cr);
  for (int i = 0; i < 6; ++i) {
    // The sparkles sit 60 degrees apart, each moved by up to 0.2 radians, about 11 degrees, so the
    // ring is uneven but they keep their order.
    double a = i * kPi / 3 + rng.Range(-0.2, 0.2);
    double d = rng.Range(30, 48);
    Sparkle(cr, c + std::cos(a) * d, c + std::sin(a) * d, rng.Range(9, 14), Hsl(40 + i * 50, 1, 0.62));
  }
  Sparkle(cr, c, c, 24, Hsl(50, 1, 0.9));
}

void TouchSparkle(cairo_t* cr, tools::Rng& rng) {
  const double c = 64;
  Glow(cr, c, c, 30, Hex(0xFFFFFF, 0.8));
  for (int i = 0; i < 8; ++i) {
    double a = i * kPi / 4;
    cairo_new_path(cr);
    cairo_move_to(cr, c + std::cos(a) * 18, c + std::sin(a) * 18);
    // Even rays, along the axes, reach 48 and the diagonal ones between them 34.
    cairo_line_to(cr, c + std::cos(a) * (i % 2 ? 34 : 48), c + std::sin(a) * (i % 2 ? 34 : 48));
    SetColor(cr, WithAlpha(Hsl(50, 1, 0.75), 0.9));
    cairo_set_line_width(cr, 5);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_stroke(cr);
  }
  Sparkle(cr, c, c, 16, Hex(0xFFFFFF));
  Sparkle(cr, c + 30, c - 30, rng.Range(6, 9), Hsl(330, 1, 0.85));
}

}  // namespace

void CandyArt::Add(PictureCatalogue& catalogue, const MasterContent& master) {
  const Rgba kinds[3] = {Hsl(340, 0.85, 0.80), Hsl(48, 0.95, 0.78), Hsl(195, 0.7, 0.78)};
  // The colour number in the name counts from 1, hence the n - 1 below: candy_medium_2 is the
  // second colour at 60 pixels.
  for (int n = 1; n <= 3; ++n)
    for (const auto& size : kSizes) {
      Rgba base = kinds[n - 1];
      int px = size.pixels;
      catalogue.Add(std::string("Collects/Sands/candy_") + size.name + "_" + std::to_string(n), px, px,
                    [base, px](cairo_t* cr, tools::Rng& rng) { Konpeito(cr, px, base, rng, 10); });
    }
  for (const auto& st : master.stages)
    for (const auto& size : kSizes) {
      const int stage = st.id, px = size.pixels;
      catalogue.Add("Collects/Sands/stage" + std::to_string(stage) + "_sand_" + size.name, px, px,
                    [stage, px](cairo_t* cr, tools::Rng& rng) { StageGrain(cr, stage, px, rng); });
    }
  for (const auto& size : kSizes) {
    int px = size.pixels;
    catalogue.Add(std::string("Collects/Sands/dewlet_candy_") + size.name, px, px,
                  [px](cairo_t* cr, tools::Rng& rng) { DewletGrain(cr, px, rng); });
  }
  // These two already take the arguments the catalogue passes, so they need no lambda.
  catalogue.Add("Collects/Effects/sand_vanish", 128, 128, VanishSparkle);
  catalogue.Add("Collects/Effects/touch_sparkle", 128, 128, TouchSparkle);
}

}  // namespace artgen
