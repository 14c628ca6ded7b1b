/*
 * Colour arithmetic, path shapes, text, icons, buttons and panels drawn with cairo. Path builders
 * append to the current path for the caller to paint; the Keep helpers paint it and leave it in
 * place, while a plain fill uses it up. The cairo context carries the path, source, line settings
 * and operator from call to call, and cairo_save does not cover the path, hence the many
 * cairo_new_path calls. Buttons and panels are painted back to front, and buttons take their tones
 * from one base colour through Shade before handing over to DrawText or DrawIcon.
 */
#include "tools/artgen/Paint.h"

#include <algorithm>
#include <cmath>

namespace artgen {

// Each byte is divided by 255, so 0xFF9EB5 gives about 1.0, 0.62, 0.71. Bits above the low 24 are
// ignored.
Rgba Hex(uint32_t rgb, double alpha) {
  return {((rgb >> 16) & 0xFF) / 255.0, ((rgb >> 8) & 0xFF) / 255.0, (rgb & 0xFF) / 255.0, alpha};
}

namespace {
// Gives one channel from the hue t, counted in turns. Hsl shifts t by a third either way, so it
// stays within one turn of 0..1 and a single wrap is enough. The value climbs from p to q in the
// first sixth, holds q up to one half, falls back by two thirds and then stays at p.
double HueToRgb(double p, double q, double t) {
  if (t < 0) t += 1;
  if (t > 1) t -= 1;
  if (t < 1.0 / 6) return p + (q - p) * 6 * t;
  if (t < 0.5) return q;
  if (t < 2.0 / 3) return p + (q - p) * (2.0 / 3 - t) * 6;
  return p;
}
void RgbToHsl(Rgba c, double& h, double& s, double& l) {
  double mx = std::max({c.r, c.g, c.b}), mn = std::min({c.r, c.g, c.b});
  l = (mx + mn) / 2;
  // Greys have no hue, and leaving here also avoids dividing by a zero spread below.
  if (mx == mn) {
    h = s = 0;
    return;
  }
  double d = mx - mn;
  // The divisor is the widest spread possible at this lightness. With max 1.0 and min 0.6, l is
  // 0.8 and s is 0.4 / 0.4 = 1.
  s = l > 0.5 ? d / (2 - mx - mn) : d / (mx + mn);
  // Hue is counted in sixths of a turn here. The added 6 keeps it from going negative: (1, 0, 0.5)
  // gives -0.5 + 6 = 5.5, which becomes 330 degrees.
  if (mx == c.r) h = (c.g - c.b) / d + (c.g < c.b ? 6 : 0);
  else if (mx == c.g) h = (c.b - c.r) / d + 2;
  else h = (c.r - c.g) / d + 4;
  h *= 60;
}
}  // namespace

Rgba Hsl(double hueDeg, double s, double l, double alpha) {
  // fmod keeps the sign of its input, so a negative hue needs the added turn and a second fmod:
  // -30 becomes 330.
  double h = std::fmod(std::fmod(hueDeg, 360.0) + 360.0, 360.0) / 360.0;
  s = std::clamp(s, 0.0, 1.0);
  l = std::clamp(l, 0.0, 1.0);
  if (s == 0) return {l, l, l, alpha};
  // q and p are the highest and lowest channel values and average to l. For l = 0.6 and s = 0.5, q
  // is 0.8 and p is 0.4.
  double q = l < 0.5 ? l * (1 + s) : l + s - l * s;
  double p = 2 * l - q;
  return {HueToRgb(p, q, h + 1.0 / 3), HueToRgb(p, q, h), HueToRgb(p, q, h - 1.0 / 3), alpha};
}

// t is not clamped, so values outside 0..1 extrapolate beyond the two colours. Alpha is blended
// separately from the colour channels.
Rgba Mix(Rgba a, Rgba b, double t) {
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

Rgba WithAlpha(Rgba c, double alpha) {
  c.a = alpha;
  return c;
}

Rgba Shade(Rgba c, double amount) {
  double h, s, l;
  RgbToHsl(c, h, s, l);
  l = amount > 0 ? l + (1 - l) * amount : l * (1 + amount);
  return Hsl(h, s, l, c.a);
}

void SetColor(cairo_t* cr, Rgba c) { cairo_set_source_rgba(cr, c.r, c.g, c.b, c.a); }

void AddStop(cairo_pattern_t* p, double offset, Rgba c) {
  cairo_pattern_add_color_stop_rgba(p, offset, c.r, c.g, c.b, c.a);
}

void RoundedRectPath(cairo_t* cr, double x, double y, double w, double h, double r) {
  // Limiting the radius to half the shorter side stops the corner arcs from overlapping, so an
  // oversized radius simply gives a pill.
  r = std::min({r, w / 2, h / 2});
  cairo_new_sub_path(cr);
  // cairo_arc draws a line from the current point to its start, so the four corners also produce
  // the straight sides. With y pointing down, growing angles run clockwise on screen, starting at
  // the top right.
  cairo_arc(cr, x + w - r, y + r, r, -kPi / 2, 0);
  cairo_arc(cr, x + w - r, y + h - r, r, 0, kPi / 2);
  cairo_arc(cr, x + r, y + h - r, r, kPi / 2, kPi);
  cairo_arc(cr, x + r, y + r, r, kPi, 3 * kPi / 2);
  cairo_close_path(cr);
}

void EllipsePath(cairo_t* cr, double cx, double cy, double rx, double ry) {
  // A zero scale would make the matrix singular and put the whole context into an error state, so
  // an empty ellipse adds nothing.
  if (rx <= 0 || ry <= 0) return;
  cairo_save(cr);
  cairo_translate(cr, cx, cy);
  cairo_scale(cr, rx, ry);
  cairo_new_sub_path(cr);
  cairo_arc(cr, 0, 0, 1, 0, 2 * kPi);
  cairo_close_path(cr);
  // The path keeps its shape after the matrix is restored, and a later stroke then has an even
  // width instead of one stretched by rx and ry.
  cairo_restore(cr);
}

void SmoothClosedPath(cairo_t* cr, const std::vector<Point>& p) {
  const size_t n = p.size();
  // With fewer than three points nothing is added, and a following fill acts on whatever path was
  // already there.
  if (n < 3) return;
  cairo_new_sub_path(cr);
  cairo_move_to(cr, p[0].x, p[0].y);
  for (size_t i = 0; i < n; ++i) {
    // Neighbours wrap around the ends. Adding n before subtracting keeps the unsigned index from
    // underflowing at i = 0.
    const Point& p0 = p[(i + n - 1) % n];
    const Point& p1 = p[i];
    const Point& p2 = p[(i + 1) % n];
    const Point& p3 = p[(i + 2) % n];
    // Each control point lies a sixth of the way along the chord between a point's neighbours, so
    // the curve enters and leaves the point in the same direction. For p0 (0, 0), p1 (6, 0) and p2
    // (12, 6), the first control point is (8, 1).
    cairo_curve_to(cr, p1.x + (p2.x - p0.x) / 6, p1.y + (p2.y - p0.y) / 6, p2.x - (p3.x - p1.x) / 6,
                   p2.y - (p3.y - p1.y) / 6, p2.x, p2.y);
  }
  cairo_close_path(cr);
}

void StarPath(cairo_t* cr, double cx, double cy, double outer, double inner, int points,
              double rotationDeg) {
  cairo_new_sub_path(cr);
  for (int i = 0; i < points * 2; ++i) {
    // Tips and notches alternate, so there are two vertices per point. Five points give steps of
    // 36 degrees, and a rotation of -90 puts the first tip at the top.
    double a = (rotationDeg + i * 180.0 / points) * kPi / 180;
    double r = i % 2 == 0 ? outer : inner;
    if (i == 0) cairo_move_to(cr, cx + r * std::cos(a), cy + r * std::sin(a));
    else cairo_line_to(cr, cx + r * std::cos(a), cy + r * std::sin(a));
  }
  cairo_close_path(cr);
}

void SoftStarPath(cairo_t* cr, double cx, double cy, double outer, double inner, int points,
                  double rotationDeg) {
  std::vector<Point> pts;
  for (int i = 0; i < points * 2; ++i) {
    double a = (rotationDeg + i * 180.0 / points) * kPi / 180;
    double r = i % 2 == 0 ? outer : inner;
    pts.push_back({cx + r * std::cos(a), cy + r * std::sin(a)});
  }
  // The vertices are laid out as in StarPath and the curve passes through them, so the tips still
  // reach the outer radius but are rounded.
  SmoothClosedPath(cr, pts);
}

void HeartPath(cairo_t* cr, double cx, double cy, double s) {
  // Two lobes and a point; (cx, cy) is the middle of the heart, s its width.
  double h = s * 0.5;
  cairo_new_sub_path(cr);
  cairo_move_to(cr, cx, cy + h * 0.95);
  // The second curve is this one mirrored and run backwards, from the notch to the tip. Change
  // both together to keep the heart symmetrical.
  cairo_curve_to(cr, cx - h * 1.25, cy + h * 0.1, cx - h * 1.05, cy - h * 1.05, cx, cy - h * 0.45);
  cairo_curve_to(cr, cx + h * 1.05, cy - h * 1.05, cx + h * 1.25, cy + h * 0.1, cx, cy + h * 0.95);
  cairo_close_path(cr);
}

void DropPath(cairo_t* cr, double cx, double cy, double size) {
  // The width follows from the height. For size 100 the radius is 36, the round part is centred 14
  // below cy, and the drop spans cy - 50 to cy + 50.
  double r = size * 0.36;
  double by = cy + size / 2 - r;  // centre of the round bottom
  double ty = cy - size / 2;
  cairo_new_sub_path(cr);
  cairo_move_to(cr, cx, ty);
  cairo_curve_to(cr, cx + r * 0.35, ty + size * 0.25, cx + r * 1.02, by - r * 0.7, cx + r, by);
  cairo_arc(cr, cx, by, r, 0, kPi);
  cairo_curve_to(cr, cx - r * 1.02, by - r * 0.7, cx - r * 0.35, ty + size * 0.25, cx, ty);
  cairo_close_path(cr);
}

void CloudPath(cairo_t* cr, double cx, double cy, double w, double h) {
  struct Bump {
    double x, y, r;
  };
  // Offsets and radii are fractions of the cloud's width and height. The ellipses overlap and run
  // the same way round, so cairo's default winding rule fills them as one solid shape; a stroke
  // would show the outlines inside.
  const Bump bumps[] = {{-0.32, 0.12, 0.30}, {-0.12, -0.10, 0.36}, {0.16, -0.14, 0.40},
                        {0.36, 0.10, 0.28},  {0.05, 0.18, 0.32}};
  for (const auto& b : bumps) {
    cairo_new_sub_path(cr);
    EllipsePath(cr, cx + b.x * w, cy + b.y * h, b.r * w * 0.62, b.r * h * 1.25);
  }
}

void FillCircle(cairo_t* cr, double cx, double cy, double r, Rgba c) {
  // Without this the arc would be joined by a line to any path left over, and both would be
  // filled.
  cairo_new_path(cr);
  cairo_arc(cr, cx, cy, r, 0, 2 * kPi);
  SetColor(cr, c);
  cairo_fill(cr);
}

void FillEllipse(cairo_t* cr, double cx, double cy, double rx, double ry, Rgba c) {
  cairo_new_path(cr);
  EllipsePath(cr, cx, cy, rx, ry);
  SetColor(cr, c);
  cairo_fill(cr);
}

void FillKeep(cairo_t* cr, Rgba c) {
  SetColor(cr, c);
  cairo_fill_preserve(cr);
}

// The line is centred on the path, so half its width falls inside the shape. Width, join and cap
// stay set on the context afterwards.
void StrokeKeep(cairo_t* cr, Rgba c, double width) {
  SetColor(cr, c);
  cairo_set_line_width(cr, width);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_stroke_preserve(cr);
}

void Sparkle(cairo_t* cr, double cx, double cy, double s, Rgba c) {
  // s is the distance from the centre to a tip, so the twinkle is 2 * s across. The control points
  // sit close to the centre and pull the sides inwards.
  double w = s * 0.16;
  cairo_new_path(cr);
  cairo_move_to(cr, cx, cy - s);
  cairo_curve_to(cr, cx + w * 0.3, cy - w, cx + w, cy - w * 0.3, cx + s, cy);
  cairo_curve_to(cr, cx + w, cy + w * 0.3, cx + w * 0.3, cy + w, cx, cy + s);
  cairo_curve_to(cr, cx - w * 0.3, cy + w, cx - w, cy + w * 0.3, cx - s, cy);
  cairo_curve_to(cr, cx - w, cy - w * 0.3, cx - w * 0.3, cy - w, cx, cy - s);
  cairo_close_path(cr);
  SetColor(cr, c);
  cairo_fill(cr);
}

void Glow(cairo_t* cr, double cx, double cy, double r, Rgba c) {
  cairo_pattern_t* g = cairo_pattern_create_radial(cx, cy, 0, cx, cy, r);
  AddStop(g, 0, c);
  // The outer stop keeps the same colour with zero alpha, so the glow fades out without shifting
  // towards another hue.
  AddStop(g, 1, WithAlpha(c, 0));
  cairo_new_path(cr);
  cairo_arc(cr, cx, cy, r, 0, 2 * kPi);
  cairo_set_source(cr, g);
  cairo_fill(cr);
  cairo_pattern_destroy(g);
}

void FillVertical(cairo_t* cr, double y0, double y1, Rgba top, Rgba bottom, bool keep) {
  // Both ends share the same x, so colour varies only with y. Beyond y0 and y1 the end colours
  // continue.
  cairo_pattern_t* g = cairo_pattern_create_linear(0, y0, 0, y1);
  AddStop(g, 0, top);
  AddStop(g, 1, bottom);
  cairo_set_source(cr, g);
  if (keep) cairo_fill_preserve(cr);
  else cairo_fill(cr);
  // The context holds its own reference to the source pattern, so this gives up only the one from
  // creation.
  cairo_pattern_destroy(g);
}

namespace {
void SelectFont(cairo_t* cr, double size, bool bold) {
  cairo_select_font_face(cr, "Noto Sans CJK JP", CAIRO_FONT_SLANT_NORMAL,
                         bold ? CAIRO_FONT_WEIGHT_BOLD : CAIRO_FONT_WEIGHT_NORMAL);
  cairo_set_font_size(cr, size);
}
}  // namespace

// Returns the advance width, which includes side bearings and spaces, to match how the text is
// centred. The font and size stay selected on the context.
double TextWidth(cairo_t* cr, const std::string& utf8, double size, bool bold) {
  SelectFont(cr, size, bold);
  cairo_text_extents_t e;
  cairo_text_extents(cr, utf8.c_str(), &e);
  return e.x_advance;
}

void DrawText(cairo_t* cr, const std::string& utf8, double cx, double cy, TextStyle st,
              double maxWidth) {
  if (utf8.empty()) return;
  cairo_save(cr);
  double size = st.size;
  if (maxWidth > 0) {
    // Half the outline sticks out on each side, which adds one full outline width. If this comes
    // to 400 with a limit of 300, size 32 shrinks to 24; text that already fits is never enlarged.
    double w = TextWidth(cr, utf8, size, st.bold) + st.outlineWidth;
    if (w > maxWidth) size *= maxWidth / w;
  }
  // Measuring left the requested size selected, so the final size has to be set before any metrics
  // are read.
  SelectFont(cr, size, st.bold);
  cairo_font_extents_t fe;
  cairo_font_extents(cr, &fe);
  cairo_text_extents_t te;
  cairo_text_extents(cr, utf8.c_str(), &te);
  // Centre on the advance width and on the font's ascent/descent, so lines of different
  // characters sit on the same baseline.
  double x = cx - te.x_advance / 2;
  // y is the baseline, which lies below the visual middle. With ascent 44 and descent 12 at size
  // 40 it is cy + 16 - 2.4.
  double y = cy + (fe.ascent - fe.descent) / 2 - size * 0.06;
  // Outline and shadow offset shrink in step with the letters, keeping their proportions.
  double k = size / st.size;
  if (st.shadow.a > 0) {
    cairo_new_path(cr);
    cairo_move_to(cr, x, y + st.shadowOffset * k);
    cairo_text_path(cr, utf8.c_str());
    // The shadow is stroked as well as filled so that it is as wide as the outlined letters above
    // it.
    if (st.outlineWidth > 0) StrokeKeep(cr, st.shadow, st.outlineWidth * k);
    SetColor(cr, st.shadow);
    cairo_fill(cr);
  }
  cairo_new_path(cr);
  cairo_move_to(cr, x, y);
  cairo_text_path(cr, utf8.c_str());
  // The outline goes first, so the fill covers its inner half and the letters keep their full
  // weight.
  if (st.outlineWidth > 0) StrokeKeep(cr, st.outline, st.outlineWidth * k);
  SetColor(cr, st.fill);
  cairo_fill(cr);
  cairo_restore(cr);
}

void DrawLogoText(cairo_t* cr, const std::string& utf8, double cx, double cy, double size, Rgba top,
                  Rgba bottom, Rgba outer, double maxWidth) {
  cairo_save(cr);
  if (maxWidth > 0) {
    // The widest stroke adds 0.34 of the size in total; 0.4 leaves a little room beyond it.
    double w = TextWidth(cr, utf8, size, true) + size * 0.4;
    if (w > maxWidth) size *= maxWidth / w;
  }
  SelectFont(cr, size, true);
  cairo_font_extents_t fe;
  cairo_font_extents(cr, &fe);
  cairo_text_extents_t te;
  cairo_text_extents(cr, utf8.c_str(), &te);
  double x = cx - te.x_advance / 2, y = cy + (fe.ascent - fe.descent) / 2 - size * 0.06;
  auto path = [&](double dy) {
    cairo_new_path(cr);
    cairo_move_to(cr, x, y + dy);
    cairo_text_path(cr, utf8.c_str());
  };
  // The layers go from back to front: a darker copy 8% lower, the coloured outline, the white
  // outline, then the gradient letters.
  path(size * 0.08);
  StrokeKeep(cr, Shade(outer, -0.35), size * 0.34);
  path(0);
  StrokeKeep(cr, outer, size * 0.34);
  // At size 100 the coloured stroke reaches 17 outwards and the white one 8.5, which leaves a
  // coloured ring of 8.5.
  StrokeKeep(cr, Hex(0xFFFFFF), size * 0.17);
  // Measured from the baseline y, so the gradient covers the body of the letters rather than the
  // whole line height.
  cairo_pattern_t* g = cairo_pattern_create_linear(0, y - size * 0.8, 0, y + size * 0.1);
  AddStop(g, 0, top);
  AddStop(g, 1, bottom);
  cairo_set_source(cr, g);
  cairo_fill(cr);
  cairo_pattern_destroy(g);
  cairo_restore(cr);
}

namespace {

void Line(cairo_t* cr, double x0, double y0, double x1, double y1) {
  cairo_move_to(cr, x0, y0);
  cairo_line_to(cr, x1, y1);
}

// Inner details of an icon are holes: they erase the icon's own group.
void Cut(cairo_t* cr) {
  // This operator removes what is already drawn according to the source's alpha, so the black has
  // no visible effect. It stays active until Ink sets the normal one again.
  cairo_set_operator(cr, CAIRO_OPERATOR_DEST_OUT);
  cairo_set_source_rgba(cr, 0, 0, 0, 1);
}

void Ink(cairo_t* cr, Rgba c) {
  cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
  SetColor(cr, c);
}

}  // namespace

void DrawIcon(cairo_t* cr, Icon icon, double cx, double cy, double s, Rgba c) {
  // Sparkle works directly in user space and needs no holes, so this icon skips the group.
  if (icon == Icon::Sparkles) {
    Sparkle(cr, cx - s * 0.1, cy + s * 0.05, s * 0.36, c);
    Sparkle(cr, cx + s * 0.26, cy - s * 0.24, s * 0.18, c);
    Sparkle(cr, cx + s * 0.24, cy + s * 0.28, s * 0.12, c);
    return;
  }
  cairo_save(cr);
  // A leftover path would survive cairo_save and become part of the icon's first shape.
  cairo_new_path(cr);
  // Drawn in a group so inner details can be punched out and show what lies beneath.
  cairo_push_group(cr);
  // Pushing the group saved the state, so this transform and the settings below end when the group
  // is popped. Line widths scale too: 10 becomes 5 pixels for s = 50.
  cairo_translate(cr, cx, cy);
  cairo_scale(cr, s / 100.0, s / 100.0);  // icons are drawn in a 100 x 100 box around 0
  Ink(cr, c);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  cairo_set_line_width(cr, 10);
  switch (icon) {
    case Icon::House:
      cairo_move_to(cr, -42, -2);
      cairo_line_to(cr, 0, -40);
      cairo_line_to(cr, 42, -2);
      cairo_stroke(cr);
      RoundedRectPath(cr, -30, -8, 60, 46, 8);
      cairo_fill(cr);
      Cut(cr);
      RoundedRectPath(cr, -9, 12, 18, 26, 6);
      cairo_fill(cr);
      break;
    case Icon::Magnifier:
      cairo_set_line_width(cr, 11);
      cairo_arc(cr, -8, -8, 26, 0, 2 * kPi);
      cairo_stroke(cr);
      cairo_set_line_width(cr, 15);
      Line(cr, 12, 12, 36, 36);
      cairo_stroke(cr);
      break;
    case Icon::Book:
      cairo_move_to(cr, 0, -26);
      cairo_curve_to(cr, -14, -36, -32, -36, -42, -30);
      cairo_line_to(cr, -42, 32);
      cairo_curve_to(cr, -32, 26, -14, 26, 0, 36);
      cairo_curve_to(cr, 14, 26, 32, 26, 42, 32);
      cairo_line_to(cr, 42, -30);
      cairo_curve_to(cr, 32, -36, 14, -36, 0, -26);
      cairo_close_path(cr);
      cairo_fill(cr);
      Cut(cr);
      cairo_set_line_width(cr, 4);
      Line(cr, 0, -22, 0, 30);
      cairo_stroke(cr);
      break;
    case Icon::Gear:
      for (int i = 0; i < 8; ++i) {
        // Saving around each tooth keeps the rotations from adding up.
        cairo_save(cr);
        cairo_rotate(cr, i * kPi / 4);
        RoundedRectPath(cr, -9, -44, 18, 20, 4);
        cairo_fill(cr);
        cairo_restore(cr);
      }
      cairo_set_line_width(cr, 16);
      // The ring covers radii 16 to 32, which overlaps the feet of the teeth at 24 and leaves the
      // hub open.
      cairo_arc(cr, 0, 0, 24, 0, 2 * kPi);
      cairo_stroke(cr);
      break;
    case Icon::Speaker:
      cairo_move_to(cr, -40, -14);
      cairo_line_to(cr, -22, -14);
      cairo_line_to(cr, 2, -34);
      cairo_line_to(cr, 2, 34);
      cairo_line_to(cr, -22, 14);
      cairo_line_to(cr, -40, 14);
      cairo_close_path(cr);
      cairo_fill(cr);
      cairo_set_line_width(cr, 7);
      cairo_arc(cr, 4, 0, 20, -0.8, 0.8);
      cairo_stroke(cr);
      cairo_arc(cr, 4, 0, 36, -0.8, 0.8);
      cairo_stroke(cr);
      break;
    case Icon::Question: {
      cairo_set_line_width(cr, 14);
      cairo_arc(cr, 0, -14, 20, -kPi * 0.95, kPi * 0.35);
      cairo_curve_to(cr, 10, 4, 0, 6, 0, 16);
      cairo_stroke(cr);
      cairo_arc(cr, 0, 36, 8, 0, 2 * kPi);
      cairo_fill(cr);
      break;
    }
    case Icon::Cross:
      cairo_set_line_width(cr, 14);
      Line(cr, -28, -28, 28, 28);
      Line(cr, 28, -28, -28, 28);
      cairo_stroke(cr);
      break;
    case Icon::ArrowLeft:
    case Icon::ArrowRight: {
      // Both arrows share one left-pointing chevron, mirrored here.
      if (icon == Icon::ArrowRight) cairo_scale(cr, -1, 1);
      cairo_set_line_width(cr, 14);
      cairo_move_to(cr, 16, -32);
      cairo_line_to(cr, -18, 0);
      cairo_line_to(cr, 16, 32);
      cairo_stroke(cr);
      break;
    }
    case Icon::Heart:
      HeartPath(cr, 0, 2, 88);
      cairo_fill(cr);
      break;
    case Icon::Star:
      SoftStarPath(cr, 0, 4, 46, 22, 5);
      cairo_fill(cr);
      break;
    case Icon::Lock:
      cairo_set_line_width(cr, 11);
      cairo_arc(cr, 0, -10, 20, kPi, 2 * kPi);
      Line(cr, -20, -10, -20, 4);
      Line(cr, 20, -10, 20, 4);
      cairo_stroke(cr);
      RoundedRectPath(cr, -32, 0, 64, 42, 9);
      cairo_fill(cr);
      Cut(cr);
      cairo_arc(cr, 0, 16, 6, 0, 2 * kPi);
      cairo_fill(cr);
      Line(cr, 0, 18, 0, 30);
      cairo_set_line_width(cr, 6);
      cairo_stroke(cr);
      break;
    case Icon::Cloud:
      CloudPath(cr, 0, 4, 96, 56);
      cairo_fill(cr);
      break;
    case Icon::Phone:
      RoundedRectPath(cr, -24, -42, 48, 84, 10);
      cairo_fill(cr);
      Cut(cr);
      RoundedRectPath(cr, -17, -32, 34, 58, 4);
      cairo_fill(cr);
      break;
    case Icon::Clock:
      cairo_set_line_width(cr, 9);
      cairo_arc(cr, 0, 0, 38, 0, 2 * kPi);
      cairo_stroke(cr);
      Line(cr, 0, 0, 0, -24);
      Line(cr, 0, 0, 16, 10);
      cairo_stroke(cr);
      break;
    case Icon::Pause:
      RoundedRectPath(cr, -28, -34, 20, 68, 6);
      // RoundedRectPath starts its own subpath, so both bars can share one fill without a line
      // between them.
      RoundedRectPath(cr, 8, -34, 20, 68, 6);
      cairo_fill(cr);
      break;
    case Icon::Menu:
      cairo_set_line_width(cr, 12);
      for (int i = -1; i <= 1; ++i) Line(cr, -32, i * 24, 32, i * 24);
      cairo_stroke(cr);
      break;
    case Icon::Film:
      RoundedRectPath(cr, -44, -30, 88, 60, 10);
      cairo_fill(cr);
      Cut(cr);
      cairo_move_to(cr, -10, -16);
      cairo_line_to(cr, 18, 0);
      cairo_line_to(cr, -10, 16);
      cairo_close_path(cr);
      cairo_fill(cr);
      break;
    case Icon::Note:
      cairo_set_line_width(cr, 8);
      Line(cr, -10, 24, -10, -34);
      Line(cr, -10, -34, 24, -42);
      Line(cr, 24, -42, 24, 14);
      cairo_stroke(cr);
      EllipsePath(cr, -20, 26, 14, 10);
      EllipsePath(cr, 14, 16, 14, 10);
      cairo_fill(cr);
      break;
    case Icon::Document:
      RoundedRectPath(cr, -30, -40, 60, 80, 8);
      cairo_fill(cr);
      Cut(cr);
      cairo_set_line_width(cr, 6);
      // Rows lie at -24, -9, 6 and 21; the last one stops at x = 4 like the end of a paragraph.
      for (int i = 0; i < 4; ++i) Line(cr, -18, -24 + i * 15, 18 - (i == 3 ? 14 : 0), -24 + i * 15);
      cairo_stroke(cr);
      break;
    case Icon::Info:
      cairo_arc(cr, 0, -30, 9, 0, 2 * kPi);
      cairo_fill(cr);
      cairo_set_line_width(cr, 15);
      Line(cr, 0, -8, 0, 36);
      cairo_stroke(cr);
      break;
    case Icon::Check:
      cairo_set_line_width(cr, 14);
      cairo_move_to(cr, -32, 2);
      cairo_line_to(cr, -8, 26);
      cairo_line_to(cr, 34, -24);
      cairo_stroke(cr);
      break;
    case Icon::Bubble:
      EllipsePath(cr, 0, -6, 44, 32);
      cairo_fill(cr);
      // The tail runs the opposite way round to the ellipse, so filling both in one path would
      // cancel out where they overlap. The fill closes the open side by itself.
      cairo_move_to(cr, -20, 18);
      cairo_line_to(cr, -30, 40);
      cairo_line_to(cr, 0, 22);
      cairo_fill(cr);
      break;
    case Icon::Drop:
      DropPath(cr, 0, 0, 86);
      cairo_fill(cr);
      break;
    case Icon::Leaf:
      cairo_move_to(cr, -34, 34);
      cairo_curve_to(cr, -40, -20, 0, -40, 38, -38);
      cairo_curve_to(cr, 40, 0, 20, 40, -34, 34);
      cairo_fill(cr);
      Cut(cr);
      cairo_set_line_width(cr, 4);
      cairo_move_to(cr, -30, 30);
      cairo_curve_to(cr, -6, 6, 10, -10, 30, -30);
      cairo_stroke(cr);
      break;
    case Icon::Flame:
      cairo_move_to(cr, 0, -44);
      cairo_curve_to(cr, 10, -20, 36, -10, 32, 14);
      cairo_curve_to(cr, 30, 36, 14, 44, 0, 44);
      cairo_curve_to(cr, -14, 44, -32, 34, -32, 12);
      cairo_curve_to(cr, -32, -4, -20, -12, -16, -24);
      cairo_curve_to(cr, -8, -12, -6, -8, -4, -2);
      cairo_curve_to(cr, 2, -16, -2, -30, 0, -44);
      cairo_close_path(cr);
      cairo_fill(cr);
      break;
    case Icon::Bolt:
      cairo_move_to(cr, 10, -46);
      cairo_line_to(cr, -28, 6);
      cairo_line_to(cr, -2, 6);
      cairo_line_to(cr, -12, 46);
      cairo_line_to(cr, 30, -8);
      cairo_line_to(cr, 4, -8);
      cairo_close_path(cr);
      cairo_fill(cr);
      break;
    case Icon::Moon: {
      // A crescent: the outer circle minus a circle shifted towards the upper right.
      const double R = 40, r = 33, ox = 20, oy = -14;
      // d is the distance between the centres, about 24.4. a is the distance from the large
      // circle's centre to the chord through the two crossing points, about 22.7, and hh is half
      // that chord, about 33.
      const double d = std::hypot(ox, oy), a = (R * R - r * r + d * d) / (2 * d);
      const double hh = std::sqrt(R * R - a * a);
      // delta and beta are the half angles of that chord seen from the two centres. Here a - d is
      // negative, so beta exceeds 90 degrees, which atan2 handles.
      const double tc = std::atan2(oy, ox), delta = std::acos(a / R), beta = std::atan2(hh, a - d);
      cairo_arc(cr, 0, 0, R, tc + delta, tc + 2 * kPi - delta);
      // Starts at the crossing point where the outer arc ended and runs back along the inner
      // circle to the first one, so the outline closes without a stray line.
      cairo_arc_negative(cr, ox, oy, r, tc - beta, tc + beta - 2 * kPi);
      cairo_close_path(cr);
      cairo_fill(cr);
      break;
    }
    case Icon::Crown:
      cairo_move_to(cr, -42, 30);
      cairo_line_to(cr, -44, -22);
      cairo_line_to(cr, -20, 0);
      cairo_line_to(cr, 0, -36);
      cairo_line_to(cr, 20, 0);
      cairo_line_to(cr, 44, -22);
      cairo_line_to(cr, 42, 30);
      cairo_close_path(cr);
      cairo_fill(cr);
      break;
    // Already handled before the group was opened; the switch names each icon and has no default.
    case Icon::Sparkles:
      break;
    case Icon::Shell:
      cairo_move_to(cr, -40, 20);
      cairo_curve_to(cr, -44, -30, 44, -30, 40, 20);
      cairo_curve_to(cr, 20, 34, -20, 34, -40, 20);
      cairo_fill(cr);
      Cut(cr);
      cairo_set_line_width(cr, 4);
      // The ribs fan out from (0, 26), and the outer ones end lower, at 0 instead of -12, to
      // follow the dome.
      for (int i = -2; i <= 2; ++i) Line(cr, 0, 26, i * 16, -12 + std::abs(i) * 6);
      cairo_stroke(cr);
      break;
    case Icon::Fish:
      EllipsePath(cr, -6, 0, 34, 22);
      cairo_fill(cr);
      cairo_move_to(cr, 22, 0);
      cairo_line_to(cr, 44, -20);
      cairo_line_to(cr, 44, 20);
      cairo_close_path(cr);
      cairo_fill(cr);
      Cut(cr);
      cairo_arc(cr, -22, -4, 5, 0, 2 * kPi);
      cairo_fill(cr);
      break;
    case Icon::Castle:
      cairo_rectangle(cr, -40, -10, 80, 50);
      cairo_rectangle(cr, -44, -34, 22, 30);
      cairo_rectangle(cr, 22, -34, 22, 30);
      cairo_rectangle(cr, -12, -44, 24, 40);
      cairo_fill(cr);
      Cut(cr);
      cairo_arc(cr, 0, 24, 10, kPi, 2 * kPi);
      cairo_line_to(cr, 10, 40);
      cairo_line_to(cr, -10, 40);
      cairo_close_path(cr);
      cairo_fill(cr);
      break;
    case Icon::Bottle:
      RoundedRectPath(cr, -26, -12, 52, 54, 14);
      RoundedRectPath(cr, -10, -34, 20, 26, 4);
      cairo_fill(cr);
      // The stopper leaves the icon's single colour for a darker shade of it.
      Ink(cr, Shade(c, -0.35));
      RoundedRectPath(cr, -13, -44, 26, 12, 4);
      cairo_fill(cr);
      break;
    case Icon::Candy:
      SoftStarPath(cr, 0, 0, 44, 30, 8, 0);
      cairo_fill(cr);
      break;
    case Icon::Sieve:
      cairo_set_line_width(cr, 10);
      cairo_arc(cr, 0, 0, 40, 0, 2 * kPi);
      cairo_stroke(cr);
      cairo_set_line_width(cr, 4);
      for (int i = -3; i <= 3; ++i) {
        // Half the chord of a circle of radius 36 at distance i * 10: 36 in the middle, about 19.9
        // at i = 3. The ends lie under the rim, which covers 35 to 45. The same length serves both
        // directions of the mesh.
        double h = std::sqrt(std::max(0.0, 36.0 * 36 - (i * 10.0) * (i * 10.0)));
        Line(cr, i * 10, -h, i * 10, h);
        Line(cr, -h, i * 10, h, i * 10);
      }
      cairo_stroke(cr);
      break;
    case Icon::Hand:
      RoundedRectPath(cr, -26, -6, 52, 48, 18);
      cairo_fill(cr);
      for (int i = 0; i < 4; ++i) {
        // The outer two fingers start 10 lower, and all four reach down into the palm.
        RoundedRectPath(cr, -26 + i * 13.5, -40 + (i == 0 || i == 3 ? 10 : 0), 12, 44, 6);
        cairo_fill(cr);
      }
      break;
    case Icon::Gift:
      cairo_rectangle(cr, -38, -12, 76, 52);
      cairo_rectangle(cr, -44, -26, 88, 16);
      cairo_fill(cr);
      Cut(cr);
      cairo_rectangle(cr, -7, -26, 14, 66);
      cairo_fill(cr);
      // Without this the bow would still be drawn with the erasing operator.
      Ink(cr, c);
      cairo_set_line_width(cr, 7);
      cairo_arc(cr, -12, -34, 10, 0, 2 * kPi);
      // Starting at the left makes the line joining the two loops run from -2 to 2, as a small
      // knot. Starting at angle 0 would draw it right across the second loop.
      cairo_arc(cr, 12, -34, 10, kPi, 3 * kPi);
      cairo_stroke(cr);
      break;
    case Icon::Mushroom:
      cairo_move_to(cr, -44, 0);
      cairo_curve_to(cr, -44, -52, 44, -52, 44, 0);
      cairo_close_path(cr);
      cairo_fill(cr);
      RoundedRectPath(cr, -14, -4, 28, 46, 10);
      cairo_fill(cr);
      Cut(cr);
      cairo_arc(cr, -18, -22, 7, 0, 2 * kPi);
      // Each spot is filled separately, since consecutive arcs in one path would be joined by
      // lines.
      cairo_fill(cr);
      cairo_arc(cr, 12, -30, 6, 0, 2 * kPi);
      cairo_fill(cr);
      cairo_arc(cr, 26, -10, 5, 0, 2 * kPi);
      cairo_fill(cr);
      // The stem begins inside the cap, and this slit separates the two.
      cairo_rectangle(cr, -40, 0, 80, 5);
      cairo_fill(cr);
      break;
    case Icon::Lighthouse:
      cairo_move_to(cr, -16, 42);
      cairo_line_to(cr, -10, -20);
      cairo_line_to(cr, 10, -20);
      cairo_line_to(cr, 16, 42);
      cairo_close_path(cr);
      cairo_fill(cr);
      RoundedRectPath(cr, -14, -38, 28, 16, 4);
      cairo_fill(cr);
      cairo_move_to(cr, -16, -38);
      cairo_line_to(cr, 0, -50);
      cairo_line_to(cr, 16, -38);
      cairo_close_path(cr);
      cairo_fill(cr);
      cairo_set_line_width(cr, 6);
      Line(cr, -36, -34, -22, -30);
      Line(cr, 36, -34, 22, -30);
      cairo_stroke(cr);
      Cut(cr);
      // The bands are slightly wider than the tower at their height, so they cut through to both
      // edges.
      cairo_rectangle(cr, -14, 0, 28, 8);
      cairo_rectangle(cr, -16, 22, 32, 8);
      cairo_fill(cr);
      break;
    case Icon::Gem:
      cairo_move_to(cr, -30, -18);
      cairo_line_to(cr, -14, -34);
      cairo_line_to(cr, 14, -34);
      cairo_line_to(cr, 30, -18);
      cairo_line_to(cr, 0, 36);
      cairo_close_path(cr);
      cairo_fill(cr);
      Cut(cr);
      cairo_set_line_width(cr, 4);
      Line(cr, -30, -18, 30, -18);
      Line(cr, -8, -18, 0, 30);
      Line(cr, 8, -18, 0, 30);
      cairo_stroke(cr);
      break;
    case Icon::Rainbow:
      cairo_set_line_width(cr, 10);
      for (int i = 0; i < 3; ++i) {
        cairo_new_path(cr);
        // Radii 42, 29 and 16 with a width of 10 leave gaps of 3 between the bands.
        cairo_arc(cr, 0, 24, 42 - i * 13, kPi, 2 * kPi);
        cairo_stroke(cr);
      }
      break;
  }
  // Popping brings back the state from before the group, and the finished icon is painted in one
  // go, so the erased parts leave the background untouched.
  cairo_pop_group_to_source(cr);
  cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
  cairo_paint(cr);
  cairo_restore(cr);
}

void DrawButton(cairo_t* cr, double x, double y, double w, double h, const std::string& label,
                ButtonStyle st) {
  // A negative radius asks for a pill. RoundedRectPath limits it again for each layer, as the
  // layers are lower than h.
  double r = st.radius < 0 ? h / 2 : st.radius;
  Rgba dark = Shade(st.base, -0.28);
  cairo_save(cr);
  // A darker lip under the face gives the button its depth.
  cairo_new_path(cr);
  // For h = 100 the lip spans 8 to 100 and the face 0 to 90, so a dark strip of 10 shows at the
  // bottom.
  RoundedRectPath(cr, x, y + h * 0.08, w, h * 0.92, r);
  SetColor(cr, dark);
  cairo_fill(cr);
  cairo_new_path(cr);
  RoundedRectPath(cr, x, y, w, h * 0.9, r);
  FillVertical(cr, y, y + h * 0.9, Shade(st.base, 0.22), st.base, true);
  StrokeKeep(cr, WithAlpha(Shade(st.base, 0.5), 0.9), std::max(2.0, h * 0.04));
  cairo_new_path(cr);
  // Gloss along the top half.
  RoundedRectPath(cr, x + r * 0.35, y + h * 0.07, w - r * 0.7, h * 0.3, h * 0.15);
  SetColor(cr, WithAlpha(Hex(0xFFFFFF), 0.35));
  cairo_fill(cr);
  if (!label.empty()) {
    TextStyle ts;
    ts.size = st.labelSize > 0 ? st.labelSize : h * 0.42;
    ts.fill = st.labelColor;
    ts.outline = dark;
    ts.outlineWidth = ts.size * 0.16;
    // 0.45 * h is the middle of the face, not of the whole button. The width limit keeps the text
    // off the round ends: 260 for a 300 by 100 pill.
    DrawText(cr, label, x + w / 2, y + h * 0.45, ts, w - r * 0.8);
  }
  cairo_restore(cr);
}

void DrawIconButton(cairo_t* cr, double cx, double cy, double r, Icon icon, Rgba base) {
  Rgba dark = Shade(base, -0.3);
  FillCircle(cr, cx, cy + r * 0.08, r, dark);
  cairo_new_path(cr);
  cairo_arc(cr, cx, cy, r, 0, 2 * kPi);
  FillVertical(cr, cy - r, cy + r, Shade(base, 0.25), base, true);
  StrokeKeep(cr, WithAlpha(Shade(base, 0.55), 0.95), std::max(2.0, r * 0.07));
  cairo_new_path(cr);
  FillEllipse(cr, cx, cy - r * 0.5, r * 0.6, r * 0.28, WithAlpha(Hex(0xFFFFFF), 0.3));
  // The icon's box is about half the disc's diameter, which keeps its corners inside the circle.
  DrawIcon(cr, icon, cx, cy, r * 1.05, Hex(0xFFFFFF));
}

void DrawPanel(cairo_t* cr, double x, double y, double w, double h, double r, Rgba border,
               Rgba fill) {
  cairo_new_path(cr);
  // For h = 200 the shadow spans 6 to 202 and the card 0 to 194, so it shows mainly below.
  RoundedRectPath(cr, x + 2, y + 6, w - 4, h - 4, r);
  SetColor(cr, WithAlpha(Hex(0x5A3A50), 0.18));
  cairo_fill(cr);
  cairo_new_path(cr);
  RoundedRectPath(cr, x, y, w, h - 6, r);
  SetColor(cr, fill);
  cairo_fill_preserve(cr);
  StrokeKeep(cr, border, std::max(4.0, std::min(w, h) * 0.03));
  cairo_new_path(cr);
  double inset = std::max(8.0, std::min(w, h) * 0.05);
  // Reducing the radius by the inset keeps the inner corners parallel to the border, with a
  // minimum of 2 for small radii.
  RoundedRectPath(cr, x + inset, y + inset, w - 2 * inset, h - 6 - 2 * inset, std::max(2.0, r - inset));
  static const double kDash[] = {8, 8};
  cairo_set_dash(cr, kDash, 2, 0);
  // The round caps lengthen each dash by 1.5 at both ends, so it looks like 11 on and 5 off.
  StrokeKeep(cr, WithAlpha(border, 0.35), 3);
  // No state is saved in this function, so the dashes must be switched off or later strokes would
  // inherit them.
  cairo_set_dash(cr, nullptr, 0, 0);
  cairo_new_path(cr);
}

}  // namespace artgen
