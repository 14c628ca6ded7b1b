/*
 * Draws the start-up, footer, advert and app icon pictures as cairo shapes and text, and registers
 * each under a path with a pixel size. Add hands the catalogue one callback per picture, and the
 * drawing functions work in fixed coordinates that assume the registered size, so the two must
 * change together. AppIcon is the exception: it scales one design to the size it is given. Where
 * positions come from the rng, adding or reordering calls shifts the results of later ones.
 */
#include "tools/artgen/FlowArt.h"

#include <cmath>
#include <string>

#include "tools/artgen/DewletArt.h"
#include "tools/artgen/Paint.h"
#include "tools/artgen/Scenery.h"
#include "tools/artgen/Vignette.h"

namespace artgen {

namespace {

// The sparkles come first, so the drop and lettering cover them where they meet. Both titles are
// centred at w / 2 + 50 = 500 instead of 450, which leaves the left side to the drop at x = 110.
void TitleLogo(cairo_t* cr, tools::Rng& rng) {
  const double w = 900, h = 360;
  for (int i = 0; i < 10; ++i)
    Sparkle(cr, rng.Range(30, w - 30), rng.Range(20, h - 20), rng.Range(10, 22), Hsl(rng.Range(0, 360), 1, 0.82));
  // A dew drop in place of the dot over the title.
  cairo_new_path(cr);
  DropPath(cr, 110, 130, 110);
  // The last argument keeps the path alive for the StrokeKeep that outlines it.
  FillVertical(cr, 75, 185, Hex(0xC8F0FF), Hex(0x4FB0E8), true);
  StrokeKeep(cr, Hex(0xFFFFFF), 8);
  cairo_new_path(cr);
  FillEllipse(cr, 92, 118, 7, 12, WithAlpha(Hex(0xFFFFFF), 0.85));
  FillCircle(cr, 99, 150, 5, Hex(0x33233D));
  FillCircle(cr, 123, 150, 5, Hex(0x33233D));
  cairo_new_path(cr);
  // With y pointing down, the arc from 0.2 to 0.8 pi passes through the bottom of its circle and
  // so makes a smile. The new path before it stops cairo from joining a line to the arc's start.
  cairo_arc(cr, 111, 156, 6, 0.2 * kPi, 0.8 * kPi);
  SetColor(cr, Hex(0x33233D));
  cairo_set_line_width(cr, 3);
  cairo_stroke(cr);
  DrawLogoText(cr, "デューレッツ", w / 2 + 50, 140, 118, Hex(0xFFF4A0), Hex(0xFF8FB0), Hex(0xE0609A), w - 200);
  DrawLogoText(cr, "Dewlets", w / 2 + 50, 262, 78, Hex(0xDDF6FF), Hex(0x5AB8F0), Hex(0x4A7AE0));
}

void TitleBackground(cairo_t* cr, tools::Rng& rng) {
  DrawScenery(cr, Scene::Wonderland, 1334, 750, rng);
  const int ids[] = {2, 6, 11, 17, 24, 36};
  const double xs[] = {130, 330, 560, 790, 1010, 1210};
  // Even places stand at y = 640 and odd ones at 610. The count of 6 must match both arrays.
  for (int i = 0; i < 6; ++i) MiniDewlet(cr, ids[i], xs[i], 640 - (i % 2) * 30, 170, rng);
}

void TapPrompt(cairo_t* cr) {
  TextStyle t;
  t.size = 48;
  t.fill = Hex(0xFFFFFF);
  t.outline = Hex(0xE0609A);
  t.outlineWidth = 10;
  DrawText(cr, "タップしてスタート", 300, 48, t, 580);
}

void SplashLogo(cairo_t* cr) {
  const double w = 640;
  cairo_new_path(cr);
  DropPath(cr, w / 2, 110, 150);
  FillVertical(cr, 35, 185, Hex(0xC8F0FF), Hex(0x4FB0E8), true);
  StrokeKeep(cr, Hex(0x3A8AC8), 6);
  cairo_new_path(cr);
  FillEllipse(cr, w / 2 - 22, 120, 12, 20, WithAlpha(Hex(0xFFFFFF), 0.8));
  TextStyle t;
  t.size = 56;
  t.fill = Hex(0x3A5A8A);
  DrawText(cr, "DEWLETS TEAM", w / 2, 240, t, w - 60);
  t.size = 22;
  t.bold = false;
  t.fill = Hex(0x7A8AA8);
  DrawText(cr, "presents", w / 2, 288, t);
}

void FooterBar(cairo_t* cr) {
  const double w = 1334, h = 130;
  cairo_new_path(cr);
  // The height of h + 40 = 170 puts the lower edge at y = 186, past the 130-pixel picture, so the
  // lower corners and outline are cut off and only the top looks rounded.
  RoundedRectPath(cr, 0, 16, w, h + 40, 40);
  FillVertical(cr, 16, h, Hex(0xFFFFFF, 0.96), Hex(0xFFEAF2, 0.96), true);
  StrokeKeep(cr, Hex(0xFFB8CC), 5);
}

void FooterButton(cairo_t* cr, Icon icon, const std::string& label, Rgba color) {
  FillCircle(cr, 100, 48, 40, WithAlpha(color, 0.18));
  DrawIcon(cr, icon, 100, 48, 58, color);
  TextStyle t;
  t.size = 26;
  t.fill = Shade(color, -0.2);
  DrawText(cr, label, 100, 104, t, 180);
}

void AppIcon(cairo_t* cr, int size, tools::Rng& rng) {
  // Everything below is laid out on a 512 grid. For size 48, k is 0.09375 and the centre at 256
  // lands on pixel 24.
  const double k = size / 512.0;
  cairo_save(cr);
  cairo_scale(cr, k, k);
  cairo_new_path(cr);
  RoundedRectPath(cr, 0, 0, 512, 512, 110);
  cairo_pattern_t* g = cairo_pattern_create_linear(0, 0, 512, 512);
  AddStop(g, 0, Hex(0xFFD6EC));
  AddStop(g, 0.5, Hex(0xC8B4FF));
  AddStop(g, 1, Hex(0x9AD4FF));
  cairo_set_source(cr, g);
  cairo_fill(cr);
  // The context holds its own reference to the pattern, so this releases only the one created
  // here.
  cairo_pattern_destroy(g);
  Glow(cr, 256, 270, 230, Hex(0xFFFFFF, 0.6));
  for (int i = 0; i < 5; ++i) Sparkle(cr, rng.Range(50, 460), rng.Range(40, 160), rng.Range(14, 24), Hex(0xFFFFFF));
  MiniDewlet(cr, 14, 256, 286, 400, rng);
  cairo_restore(cr);
}

void AdvertBackdrop(cairo_t* cr) {
  const double w = 1334, h = 750;
  cairo_new_path(cr);
  cairo_rectangle(cr, 0, 0, w, h);
  FillVertical(cr, 0, h, Hex(0x2A2440, 0.92), Hex(0x3A2A50, 0.92));
  DrawIcon(cr, Icon::Film, w / 2, h / 2 - 40, 160, Hex(0xFFFFFF, 0.85));
  TextStyle t;
  t.size = 40;
  t.fill = Hex(0xFFFFFF);
  DrawText(cr, "どうがをさいせいちゅう…", w / 2, h / 2 + 90, t);
}

void AdTimeButton(cairo_t* cr) {
  ButtonStyle st;
  st.base = Hex(0xFFA040);
  DrawButton(cr, 4, 4, 312, 102, "", st);
  DrawIcon(cr, Icon::Film, 58, 50, 50, Hex(0xFFFFFF));
  TextStyle t;
  t.size = 36;
  // Derived from the button's base colour, so the lettering follows if that colour changes.
  t.outline = Shade(st.base, -0.28);
  t.outlineWidth = 6;
  DrawText(cr, "アドタイム", 190, 50, t, 200);
}

}  // namespace

void FlowArt::Add(PictureCatalogue& c) {
  c.Add("Splash/logo", 640, 320, [](cairo_t* cr, tools::Rng&) { SplashLogo(cr); });
  c.Add("Title/logo", 900, 360, TitleLogo);
  c.Add("Title/background", 1334, 750, TitleBackground);
  c.Add("Title/tap_to_start", 600, 96, [](cairo_t* cr, tools::Rng&) { TapPrompt(cr); });
  c.Add("Footer/bar", 1334, 130, [](cairo_t* cr, tools::Rng&) { FooterBar(cr); });
  c.Add("Footer/home", 200, 130,
        [](cairo_t* cr, tools::Rng&) { FooterButton(cr, Icon::House, "ホーム", Hex(0xFF7FA8)); });
  c.Add("Footer/search", 200, 130,
        [](cairo_t* cr, tools::Rng&) { FooterButton(cr, Icon::Magnifier, "さがす", Hex(0x5AB070)); });
  c.Add("Footer/library", 200, 130,
        [](cairo_t* cr, tools::Rng&) { FooterButton(cr, Icon::Book, "ずかん", Hex(0x9A70E0)); });
  for (int size : {512, 192, 48}) {
    // The 512 icon has no suffix; the others become icon_192 and icon_48.
    std::string path = size == 512 ? "AppIcon/icon" : "AppIcon/icon_" + std::to_string(size);
    c.Add(path, size, size, [size](cairo_t* cr, tools::Rng& rng) { AppIcon(cr, size, rng); });
  }
  c.Add("Ads/background", 1334, 750, [](cairo_t* cr, tools::Rng&) { AdvertBackdrop(cr); });
  c.Add("Ads/adtime_button", 320, 110, [](cairo_t* cr, tools::Rng&) { AdTimeButton(cr); });
}

}  // namespace artgen
