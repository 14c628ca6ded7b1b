/*
 * Paints the pictures of the Result screen and lists them in a catalogue under their resource
 * paths. Add stores a size and a callable for each picture, and no pixel is drawn until that
 * callable is run with a cairo context and a random stream. The painters work in fixed pixel
 * coordinates, so the size given in Add and the constants inside the painter have to change
 * together. Within a painter, later calls cover earlier ones.
 */
#include "tools/artgen/ResultArt.h"

#include <cmath>
#include <string>

#include "tools/artgen/DewletArt.h"
#include "tools/artgen/MasterContent.h"
#include "tools/artgen/Paint.h"

namespace artgen {

namespace {

// A count of 0 turns the disc grey, any other count pink. The shadow is an equal disc 4 px lower,
// so just a crescent of it shows; its lower edge at 64 + 4 + 56 = 124 still fits the 128 px
// picture.
void AdvertCount(cairo_t* cr, int n) {
  const double c = 64;
  Rgba base = n == 0 ? Hex(0xB8B8C4) : Hex(0xFF7FA8);
  FillCircle(cr, c, c + 4, 56, WithAlpha(Shade(base, -0.5), 0.3));
  cairo_new_path(cr);
  cairo_arc(cr, c, c, 56, 0, 2 * kPi);
  FillVertical(cr, c - 56, c + 56, Shade(base, 0.3), base, true);
  StrokeKeep(cr, Hex(0xFFFFFF), 6);
  cairo_new_path(cr);
  TextStyle t;
  t.size = 20;
  t.fill = Hex(0xFFFFFF);
  DrawText(cr, "のこり", c, c - 30, t);
  t.size = 60;
  t.outline = Shade(base, -0.3);
  t.outlineWidth = 8;
  DrawText(cr, std::to_string(n), c - 8, c + 8, t);
  t.size = 22;
  // One style object serves all three texts, so the outline set for the number has to be switched
  // off again here.
  t.outlineWidth = 0;
  DrawText(cr, "回", c + 30, c + 22, t);
}

// Places 2 * points vertices evenly around an ellipse, pulls the odd ones in to 82 % of the radii
// and joins them with a smooth closed curve. With points = 14 the 28 vertices lie pi / 14 apart
// and give 14 bumps.
void Burst(cairo_t* cr, double cx, double cy, double rx, double ry, int points, Rgba fill, Rgba edge) {
  std::vector<Point> pts;
  for (int i = 0; i < points * 2; ++i) {
    double a = i * kPi / points;
    double k = i % 2 ? 0.82 : 1.0;
    pts.push_back({cx + std::cos(a) * rx * k, cy + std::sin(a) * ry * k});
  }
  cairo_new_path(cr);
  SmoothClosedPath(cr, pts);
  FillKeep(cr, fill);
  StrokeKeep(cr, edge, 4);
  cairo_new_path(cr);
}

void NewBadge(cairo_t* cr) {
  Burst(cr, 64, 36, 58, 30, 14, Hex(0xFF4F6A), Hex(0xFFFFFF));
  TextStyle t;
  t.size = 32;
  t.fill = Hex(0xFFFFFF);
  t.outline = Hex(0xC02848);
  t.outlineWidth = 5;
  DrawText(cr, "NEW!", 64, 36, t, 100);
}

void FeatureBadge(cairo_t* cr) {
  Burst(cr, 80, 36, 74, 30, 16, Hex(0x4FB0FF), Hex(0xFFFFFF));
  DrawIcon(cr, Icon::Book, 36, 36, 34, Hex(0xFFFFFF));
  TextStyle t;
  t.size = 26;
  t.fill = Hex(0xFFFFFF);
  t.outline = Hex(0x2A70C0);
  t.outlineWidth = 5;
  DrawText(cr, "せつめいUP", 94, 36, t, 96);
}

void ResultLogo(cairo_t* cr, tools::Rng& rng) {
  for (int i = 0; i < 6; ++i)
    Sparkle(cr, rng.Range(20, 500), rng.Range(15, 165), rng.Range(8, 14), Hsl(rng.Range(0, 360), 1, 0.8));
  DrawLogoText(cr, "けっか", 260, 70, 84, Hex(0xFFF6A0), Hex(0xFFA83A), Hex(0xF0607A));
  TextStyle t;
  t.size = 24;
  t.fill = Hex(0xFFFFFF);
  t.outline = Hex(0xF0607A);
  t.outlineWidth = 7;
  DrawText(cr, "RESULT", 260, 156, t);
}

void ResultBackground(cairo_t* cr, tools::Rng& rng) {
  const double w = 1334, h = 750;
  cairo_new_path(cr);
  cairo_rectangle(cr, 0, 0, w, h);
  FillVertical(cr, 0, h, Hex(0xFFF1C8), Hex(0xFFD6E4));
  // Soft sun rays from the middle.
  for (int i = 0; i < 16; ++i) {
    // Rays start pi / 8 apart and are pi / 16 wide, so 16 of them alternate with equal gaps around
    // the full circle. Their length of 1334 px exceeds the 784 px or so to the farthest corner,
    // which keeps their outer ends out of sight.
    double a0 = i * kPi / 8, a1 = a0 + kPi / 16;
    cairo_new_path(cr);
    cairo_move_to(cr, w / 2, h * 0.45);
    cairo_line_to(cr, w / 2 + std::cos(a0) * w, h * 0.45 + std::sin(a0) * w);
    cairo_line_to(cr, w / 2 + std::cos(a1) * w, h * 0.45 + std::sin(a1) * w);
    cairo_close_path(cr);
    SetColor(cr, Hex(0xFFFFFF, 0.22));
    cairo_fill(cr);
  }
  for (int i = 0; i < 90; ++i) {
    double x = rng.Range(0, w), y = rng.Range(0, h);
    cairo_save(cr);
    cairo_translate(cr, x, y);
    // The rectangle is built around the origin, so each piece turns about its own middle. Half a
    // turn covers every slant, as a rectangle looks the same after pi.
    cairo_rotate(cr, rng.Range(0, kPi));
    cairo_new_path(cr);
    RoundedRectPath(cr, -7, -3.5, 14, 7, 2);
    SetColor(cr, Hsl(rng.Range(0, 360), 0.8, 0.72, 0.8));
    cairo_fill(cr);
    cairo_restore(cr);
  }
  // A grassy stage for the hopping Dewlets.
  cairo_new_path(cr);
  // The centre lies at y = 765, below the picture, so just the cap of the ellipse shows. Its top
  // is 765 - 225 = 540, the same 0.72 * h at which the gradient starts.
  EllipsePath(cr, w / 2, h * 1.02, w * 0.62, h * 0.3);
  FillVertical(cr, h * 0.72, h, Hex(0xB8EC9A), Hex(0x8AD474));
}

void AdvertMask(cairo_t* cr) {
  cairo_new_path(cr);
  RoundedRectPath(cr, 8, 8, 184, 184, 30);
  FillVertical(cr, 8, 192, Hex(0x9AA8C8, 0.92), Hex(0x7A88AA, 0.92));
  DrawIcon(cr, Icon::Film, 100, 84, 70, Hex(0xFFFFFF));
  TextStyle t;
  t.size = 24;
  t.fill = Hex(0xFFFFFF);
  DrawText(cr, "どうがで", 100, 140, t);
  DrawText(cr, "とりもどす", 100, 168, t);
}

void Completion(cairo_t* cr, tools::Rng& rng) {
  const double w = 560, h = 360;
  cairo_new_path(cr);
  RoundedRectPath(cr, 10, 10, w - 20, h - 20, 40);
  FillVertical(cr, 10, h - 10, Hex(0xFFF6D0), Hex(0xFFE0F0), true);
  StrokeKeep(cr, Hex(0xF0B840), 8);
  cairo_new_path(cr);
  for (int i = 0; i < 12; ++i)
    Sparkle(cr, rng.Range(30, w - 30), rng.Range(30, h - 30), rng.Range(8, 16), Hsl(rng.Range(0, 360), 1, 0.78));
  cairo_save(cr);
  // Moving before scaling keeps the offset in picture pixels: the 256-unit creature shrinks to 200
  // px and covers x 180 to 380, centred in the 560 px dialog.
  cairo_translate(cr, w / 2 - 100, 24);
  cairo_scale(cr, 200 / 256.0, 200 / 256.0);
  SpeciesInfo king{kKingDewlet, kLegend, 5, 3};
  DrawDewlet(cr, LookFor(king), rng);
  cairo_restore(cr);
  DrawLogoText(cr, "コンプリート!", w / 2, 280, 58, Hex(0xFFF6A0), Hex(0xFFA020), Hex(0xE0609A), w - 60);
}

}  // namespace

void ResultArt::Add(PictureCatalogue& c) {
  // The callables run after this loop has ended, so n is captured by value.
  for (int n = 0; n <= 3; ++n)
    c.Add("Results/Counts/result_Advertisement_count_" + std::to_string(n), 128, 128,
          [n](cairo_t* cr, tools::Rng&) { AdvertCount(cr, n); });
  c.Add("Results/Badges/new", 128, 72, [](cairo_t* cr, tools::Rng&) { NewBadge(cr); });
  c.Add("Results/Badges/feature", 160, 72, [](cairo_t* cr, tools::Rng&) { FeatureBadge(cr); });
  struct Btn {
    const char* path;
    const char* label;
    uint32_t color;
  };
  const Btn buttons[] = {{"Results/Buttons/advertise", "どうがでとりもどす", 0xFFA040},
                         {"Results/Buttons/again", "もういちど", 0xFF7FA8},
                         {"Results/Buttons/return", "もどる", 0x7CB8F0}};
  for (const auto& b : buttons) {
    std::string label = b.label;
    Rgba color = Hex(b.color);
    // The film button places its icon and label itself: the label is centred at x = 212 instead of
    // the button's middle at 180, which leaves room for the icon at 62.
    bool film = std::string(b.path).find("advertise") != std::string::npos;
    c.Add(b.path, 360, 120, [label, color, film](cairo_t* cr, tools::Rng&) {
      ButtonStyle st;
      st.base = color;
      st.labelSize = 38;
      DrawButton(cr, 6, 6, 348, 108, film ? "" : label, st);
      if (film) {
        DrawIcon(cr, Icon::Film, 62, 54, 52, Hex(0xFFFFFF));
        TextStyle t;
        t.size = 34;
        t.outline = Shade(color, -0.28);
        t.outlineWidth = 6;
        DrawText(cr, label, 212, 54, t, 240);
      }
    });
  }
  c.Add("Results/Background/result", 1334, 750, ResultBackground);
  c.Add("Results/Logos/result", 520, 180, ResultLogo);
  c.Add("Results/UI/advertise_mask", 200, 200, [](cairo_t* cr, tools::Rng&) { AdvertMask(cr); });
  c.Add("Results/Dialogs/complete", 560, 360, Completion);
}

}  // namespace artgen
