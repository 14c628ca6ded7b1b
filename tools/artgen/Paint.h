#pragma once
// Drawing helpers shared by every picture: colours, smooth shapes, simple vector icons and text.
// All coordinates are cairo user-space pixels.
#include <cairo.h>

#include <cstdint>
#include <string>
#include <vector>

namespace artgen {

struct Rgba {
  double r = 0, g = 0, b = 0, a = 1;
};

struct Point {
  double x = 0, y = 0;
};

constexpr double kPi = 3.14159265358979323846;

// Colour from 0xRRGGBB.
Rgba Hex(uint32_t rgb, double alpha = 1.0);
// Colour from hue (degrees), saturation and lightness (0..1).
Rgba Hsl(double hueDeg, double s, double l, double alpha = 1.0);
Rgba Mix(Rgba a, Rgba b, double t);
Rgba WithAlpha(Rgba c, double alpha);
// Moves the lightness towards white (amount > 0) or black (amount < 0).
Rgba Shade(Rgba c, double amount);

void SetColor(cairo_t* cr, Rgba c);
void AddStop(cairo_pattern_t* p, double offset, Rgba c);

// Path builders (they only add to the current path).
void RoundedRectPath(cairo_t* cr, double x, double y, double w, double h, double r);
void EllipsePath(cairo_t* cr, double cx, double cy, double rx, double ry);
// A closed curve through the points (Catmull-Rom turned into Bezier segments).
void SmoothClosedPath(cairo_t* cr, const std::vector<Point>& pts);
void StarPath(cairo_t* cr, double cx, double cy, double outer, double inner, int points,
              double rotationDeg = -90);
// A star with rounded points, for candy and badges.
void SoftStarPath(cairo_t* cr, double cx, double cy, double outer, double inner, int points,
                  double rotationDeg = -90);
void HeartPath(cairo_t* cr, double cx, double cy, double size);
// A drop with its point upwards; `size` is the height.
void DropPath(cairo_t* cr, double cx, double cy, double size);
void CloudPath(cairo_t* cr, double cx, double cy, double w, double h);

// Filled shapes.
void FillCircle(cairo_t* cr, double cx, double cy, double r, Rgba c);
void FillEllipse(cairo_t* cr, double cx, double cy, double rx, double ry, Rgba c);
// Fills the current path and keeps it.
void FillKeep(cairo_t* cr, Rgba c);
void StrokeKeep(cairo_t* cr, Rgba c, double width);
// A four-pointed twinkle.
void Sparkle(cairo_t* cr, double cx, double cy, double size, Rgba c);
// A soft round glow (radial gradient fading out).
void Glow(cairo_t* cr, double cx, double cy, double r, Rgba c);
// Fills the current path with a vertical gradient from `top` to `bottom` between y0 and y1.
void FillVertical(cairo_t* cr, double y0, double y1, Rgba top, Rgba bottom, bool keep = false);

// Text in Noto Sans CJK JP through fontconfig and cairo's FreeType backend.
struct TextStyle {
  double size = 32;
  bool bold = true;
  Rgba fill = Hex(0xFFFFFF);
  Rgba outline = Rgba{0, 0, 0, 0};
  double outlineWidth = 0;
  Rgba shadow = Rgba{0, 0, 0, 0};
  double shadowOffset = 0;
};
// Draws one line centred on (cx, cy); the size shrinks so the line fits in maxWidth (0 = no limit).
void DrawText(cairo_t* cr, const std::string& utf8, double cx, double cy, TextStyle style,
              double maxWidth = 0);
// A title-style line: gradient letters inside a white and a coloured outline, with a shadow.
void DrawLogoText(cairo_t* cr, const std::string& utf8, double cx, double cy, double size, Rgba top,
                  Rgba bottom, Rgba outer, double maxWidth = 0);
// Width of a line at the given size.
double TextWidth(cairo_t* cr, const std::string& utf8, double size, bool bold);

// Simple icons drawn inside a box centred on (cx, cy) of side `s`, in one colour.
enum class Icon {
  House, Magnifier, Book, Gear, Speaker, Question, Cross, ArrowLeft, ArrowRight, Heart, Star,
  Lock, Cloud, Phone, Clock, Pause, Menu, Film, Note, Document, Info, Check, Bubble, Drop, Leaf,
  Flame, Bolt, Moon, Crown, Sparkles, Shell, Fish, Castle, Bottle, Candy, Sieve, Hand, Gift,
  Mushroom, Lighthouse, Gem, Rainbow
};
void DrawIcon(cairo_t* cr, Icon icon, double cx, double cy, double s, Rgba c);

// A glossy rounded button face with an optional label and icon.
struct ButtonStyle {
  Rgba base = Hex(0xFF9EB5);
  Rgba labelColor = Hex(0xFFFFFF);
  double radius = -1;  // -1: half the height (pill)
  double labelSize = 0;  // 0: from the height
};
void DrawButton(cairo_t* cr, double x, double y, double w, double h, const std::string& label,
                ButtonStyle style);
void DrawIconButton(cairo_t* cr, double cx, double cy, double r, Icon icon, Rgba base);

// A soft panel: rounded white card with a coloured border and a faint shadow.
void DrawPanel(cairo_t* cr, double x, double y, double w, double h, double r, Rgba border,
               Rgba fill = Hex(0xFFFBF4));

}  // namespace artgen
