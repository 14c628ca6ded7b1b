/*
 * Turns each species record into a fixed look and paints that look as a layered cartoon creature
 * on a 256 by 256 cairo canvas. LookFor derives shape, ears, pattern, face and ornaments from the
 * id, type and rarity, and the painter class then computes a palette and body geometry once and
 * draws the parts from back to front. Nearly every part is anchored to points on one parametric
 * body outline, so a change to that curve moves ears, limbs and crown with it. The same part
 * methods also serve a flat silhouette mode. Random draws only vary small details, and their order
 * is part of the result.
 */
#include "tools/artgen/DewletArt.h"

#include <cmath>
#include <cstdio>

namespace artgen {

namespace {

// The shape and ear counts are also the moduli in LookFor, so each must equal the number of values
// in its enum. The shape count sizes kShapes as well.
constexpr int kShapeCount = 8;
constexpr int kEarCount = 11;
constexpr int kPatternCount = 10;
constexpr int kEyeCount = 7;
constexpr int kMouthCount = 7;
constexpr int kTailCount = 5;

// The values index kShapes, so a new or moved shape needs its row at the same position there.
enum Shape { kRound, kDrop, kMochi, kBean, kPear, kPuff, kOnion, kSquircle };
enum Ears { kNoEars, kCat, kBunny, kBear, kAntenna, kSprout, kHorns, kFins, kTuft, kFeathers, kFloppy };
enum Pattern { kPlain, kBelly, kSpots, kStripes, kFreckles, kHeartMark, kStarMark, kCap, kSwirl, kOmbre };
enum Eyes { kRoundEyes, kSparkleEyes, kHappyEyes, kSleepyEyes, kWinkEyes, kLashEyes, kBeadEyes };
enum Mouth { kSmile, kCatMouth, kOpenMouth, kTongue, kFang, kTinyMouth, kGrin };
enum Tail { kNoTail, kBallTail, kCurlTail, kLeafTail, kBoltTail };
// kNoClip has to stay 0 with the real ornaments at 1 to 5, because LookFor picks one as 1 plus a
// remainder of 5.
enum Clip { kNoClip, kFlower, kBow, kStarClip, kLeafClip, kBerry };

// Inputs for BodyAt. rx and ry scale the base radius; pinch narrows and lifts the top; square
// moves the ellipse towards a box; pear widens below and narrows above; lobes and lobeAmp ripple
// the edge; flat fills out the lower half. A zero in any field but rx and ry switches that effect
// off.
struct ShapeParams {
  double rx, ry, pinch, square, pear, lobes, lobeAmp, flat;
};
const ShapeParams kShapes[kShapeCount] = {
    {1.00, 0.95, 0.00, 0.0, 0.00, 0, 0.000, 0.30},  // round
    {0.92, 0.98, 0.80, 0.0, 0.06, 0, 0.000, 0.35},  // dew drop
    {1.16, 0.78, 0.00, 0.4, 0.08, 0, 0.000, 0.80},  // mochi
    {0.82, 1.08, 0.00, 0.1, 0.00, 0, 0.000, 0.30},  // bean
    {0.94, 0.98, 0.30, 0.0, 0.22, 0, 0.000, 0.45},  // pear
    {1.04, 0.90, 0.00, 0.0, 0.00, 9, 0.040, 0.30},  // puff
    {1.02, 0.92, 0.50, 0.0, 0.12, 0, 0.000, 0.55},  // onion
    {1.00, 0.90, 0.00, 0.9, 0.00, 0, 0.000, 0.30},  // squircle
};

struct Palette {
  Rgba base, light, dark, outline, accent, cheek, pale;
};

// A type outside the table falls back to the first hue instead of reading past the array.
double TypeHue(int type) {
  static const double kHue[kDewletTypeCount] = {358, 208, 46, 272, 132, 330, 44};
  return kHue[type < 0 || type >= kDewletTypeCount ? 0 : type];
}

// Makes the colours of one creature. The id shifts the type hue by up to 9.9 either way (id 1: 37
// % 19 - 9 = 9, so +9.9), which keeps species of one type apart, and the generator adds up to 2
// more. That draw is the first one taken, so adding another before it would change all later
// random details.
Palette MakePalette(const DewletLook& look, tools::Rng& rng) {
  double hue = TypeHue(look.type) + ((look.id * 37) % 19 - 9) * 1.1 + rng.Range(-2, 2);
  double sat = 0.78, light = 0.68;
  switch (look.type) {
    case kYellow: sat = 0.92; light = 0.64; break;
    case kGreen: sat = 0.55; light = 0.62; break;
    case kBlue: sat = 0.80; light = 0.68; break;
    case kPurple: sat = 0.62; light = 0.72; break;
    case kPink: sat = 0.85; light = 0.78; break;
    case kLegend: sat = 0.95; light = 0.64; break;
    default: break;
  }
  // Shifts lightness by at most 0.036 either way; id 1 gives 13 % 7 - 3 = 3 and so +0.036.
  light += ((look.id * 13) % 7 - 3) * 0.012;
  Palette p;
  p.base = Hsl(hue, sat, light);
  // The cap matters for pink, where 0.78 + 0.2 would come out at 0.98.
  p.light = Hsl(hue + 8, sat * 0.75, std::min(0.95, light + 0.2));
  p.pale = Hsl(hue + 10, sat * 0.6, 0.93);
  // The legend type is darkened less, by 0.14 instead of 0.2, and keeps its full saturation, so
  // its shaded edge stays vivid.
  p.dark = look.type == kLegend ? Hsl(hue - 8, sat, light - 0.14) : Hsl(hue - 6, sat * 0.8, light - 0.2);
  p.outline = Hsl(hue - 10, sat * 0.55, std::max(0.2, light - 0.38));
  // Accent: a neighbouring hue for marks and ornaments, so patterns read on every type.
  double accentHue = hue + ((look.id % 2) ? 38 : -34);
  p.accent = Hsl(accentHue, std::min(1.0, sat + 0.05), light - 0.08);
  // Pink and red bodies lie close to the blush hue, so their cheeks are made darker (0.6 against
  // 0.72) to remain visible.
  p.cheek = look.type == kPink || look.type == kRed ? Hsl(350, 0.9, 0.6, 0.55) : Hsl(345, 0.9, 0.72, 0.55);
  return p;
}

// Paints one creature. It keeps references to the look and the generator, so both must outlive it;
// the two Draw functions below build it as a temporary for a single call. All geometry is fixed in
// the constructor, and the part methods read it without changing it.
class DewletPainter {
 public:
  // Computes the shared measurements in dependency order: radius and centre first, then the
  // sampled outline, then eyes, then mouth. look.shape indexes kShapes unchecked, so it must be in
  // 0 to 7.
  DewletPainter(cairo_t* cr, const DewletLook& look, tools::Rng& rng)
      : cr_(cr), look_(look), rng_(rng), pal_(MakePalette(look, rng)) {
    const ShapeParams& sp = kShapes[look.shape];
    king_ = look.id == kKingDewlet;
    // Ordinary ids get a radius of 68 to 72 from the remainder; id 3 gives 70 + 21 % 5 - 2 = 69.
    R_ = king_ ? 72 : 70 + ((look.id * 7) % 5) - 2;
    cx_ = 128;
    // Among the present shapes only mochi is flat enough for the 14 pixel drop. With radius 70 its
    // bottom lands at 164 + 54.6 = 218.6, close to the round body's 216.5, so both seem to stand
    // on the same ground.
    cy_ = king_ ? 158 : 150 + (sp.ry < 0.85 ? 14 : 0);
    rx_ = R_ * sp.rx;
    ry_ = R_ * sp.ry;
    // BodyAt reads the centre and both radii, so this sampling must come after they are set.
    for (int k = 0; k < 96; ++k) outline_.push_back(BodyAt(2 * kPi * k / 96.0));
    // Strongly pinched shapes, here the drop and the onion, have little width near the top, so
    // their eyes sit slightly below the centre instead of slightly above.
    eyeY_ = cy_ - ry_ * 0.06 + (sp.pinch > 0.4 ? ry_ * 0.12 : 0);
    // The limits keep the eyes from merging on a narrow body or drifting apart on a wide one. The
    // present shapes stay just inside them: mochi at radius 72 gives about 33.4.
    eyeDx_ = std::clamp(rx_ * 0.40, 22.0, 34.0);
    eyeR_ = 14.5 + ((look.id * 5) % 3) * 0.8;
    mouthY_ = eyeY_ + eyeR_ + 11;
  }

  // Paints back to front, and the order is what hides the roots of parts. Wings, tail, most ears
  // and feet start inside the body and are covered when Body runs; arms, neckpiece and ornaments
  // lie on top. Ears and halo are called twice, once for the layer behind the body and once for
  // the layer in front.
  void Draw() {
    cairo_save(cr_);
    cairo_set_line_join(cr_, CAIRO_LINE_JOIN_ROUND);
    cairo_set_line_cap(cr_, CAIRO_LINE_CAP_ROUND);
    FillEllipse(cr_, cx_, cy_ + ry_ + 10, rx_ * 0.78, 9, WithAlpha(Hex(0x3A2A40), 0.16));
    if (look_.glow) Aura();
    if (king_) Cape();
    if (look_.wings) Wings();
    if (look_.halo) Halo(true);
    TailShape();
    EarShapes(false);
    Feet();
    Body();
    EarShapes(true);
    Face();
    Arms();
    if (look_.neckpiece) Neckpiece();
    // Centred above the eyes and between them, with its distance taken from the eye size so that
    // larger eyes push it up.
    if (look_.gem) Gem(cx_, eyeY_ - eyeR_ - 16, 8);
    ClipOrnament();
    if (king_) Royal();
    if (look_.halo) Halo(false);
    Sparkles();
    cairo_restore(cr_);
  }

  // Draws the parts that shape the outer contour as solid black in a temporary group, then uses
  // the group's alpha as a mask for the wanted colour. Masking once means overlapping parts don't
  // build up darker patches when the colour is translucent. The flag is not cleared afterwards, so
  // the same painter can't go on to a coloured Draw.
  void Silhouette(Rgba color) {
    cairo_save(cr_);
    cairo_push_group(cr_);
    silhouette_ = true;
    if (king_) Cape();
    if (look_.wings) Wings();
    TailShape();
    EarShapes(false);
    Feet();
    Body();
    EarShapes(true);
    Arms();
    if (king_) Royal();
    cairo_pattern_t* shape = cairo_pop_group(cr_);
    SetColor(cr_, color);
    cairo_mask(cr_, shape);
    cairo_pattern_destroy(shape);
    cairo_restore(cr_);
  }

 private:
  // Maps an angle to a point on the body edge in canvas pixels. Since y grows downwards, -pi/2 is
  // the top of the head, 0 the right side and pi the left. Each step works on unit coordinates,
  // and only the return scales them by the radii and adds the centre.
  Point BodyAt(double theta) const {
    const ShapeParams& sp = kShapes[look_.shape];
    double c = std::cos(theta), s = std::sin(theta);
    // Superellipse exponent: square 0 gives n = 2 and a plain ellipse, while 0.9 gives n = 3.8,
    // raising sine and cosine to about 0.53 and pushing the corners outwards. The sign is put back
    // separately because pow needs a non-negative base here.
    double n = 2 + sp.square * 2;
    double x = (c < 0 ? -1 : 1) * std::pow(std::abs(c), 2 / n);
    double y = (s < 0 ? -1 : 1) * std::pow(std::abs(s), 2 / n);
    if (sp.lobes > 0) {
      // For puff this swings the radius between 0.96 and 1.04 nine times round the body.
      double f = 1 + sp.lobeAmp * std::cos(sp.lobes * theta);
      x *= f;
      y *= f;
    }
    // Must run before y is altered below, as it uses the unmodified height: with pear 0.22, x is
    // scaled by 0.89 at y = -0.5 and by 1.11 at y = 0.5.
    x *= 1 + sp.pear * y;
    if (y < 0) {
      double t = -y;
      // The narrowing grows with height. For the drop (pinch 0.8), x keeps about 85 percent of its
      // width halfway up, while the fifth power below lifts almost nothing except the tip, by up
      // to 25.6 percent.
      x *= 1 - sp.pinch * 0.55 * std::pow(t, 1.6);
      y *= 1 + sp.pinch * 0.32 * std::pow(t, 5);
    } else {
      // An exponent below 1 pushes lower points further down, which flattens the underside. Mochi,
      // with flat 0.8, moves y = 0.5 to about 0.68, and y = 1 stays where it is.
      y = std::pow(y, 1 / (1 + sp.flat));
    }
    return {cx_ + x * rx_, cy_ + y * ry_};
  }
  // Outward normal angle of the outline at theta (numerical).
  double NormalAt(double theta) const {
    Point a = BodyAt(theta - 0.01), b = BodyAt(theta + 0.01);
    // Growing angles run clockwise on screen, so turning the tangent back by a quarter circle
    // points outwards. At the top the tangent is 0 and the result -pi/2, which is straight up.
    return std::atan2(b.y - a.y, b.x - a.x) - kPi / 2;
  }
  // Rebuilds the body path from the stored samples. Filling, clipping and stroking use up the
  // current path, so callers ask for it anew whenever they need the edge again.
  void BodyPath() {
    cairo_new_path(cr_);
    SmoothClosedPath(cr_, outline_);
  }
  Rgba Ink() const { return silhouette_ ? Hex(0) : pal_.outline; }
  // Fills the current path with `fill` and strokes it with the outline colour.
  void FillOutline(Rgba fill, double width = 4.5) {
    SetColor(cr_, fill);
    // Keeps the path for the stroke, which then consumes it. Half the line width falls outside the
    // shape, so a part looks about 2 pixels larger than its path.
    cairo_fill_preserve(cr_);
    SetColor(cr_, Ink());
    cairo_set_line_width(cr_, width);
    cairo_stroke(cr_);
  }

  void Aura() {
    Rgba c = look_.type == kLegend ? Hsl(50, 1, 0.7, 0.55) : WithAlpha(pal_.light, 0.6);
    Glow(cr_, cx_, cy_ - 6, R_ * 1.75, c);
  }

  // Fills the body, adds pattern and shading inside a clip, then the highlight, and strokes the
  // edge last so that it covers the border of everything painted inside. In silhouette mode a
  // plain fill is enough.
  void Body() {
    BodyPath();
    if (silhouette_) {
      SetColor(cr_, Hex(0));
      cairo_fill(cr_);
      return;
    }
    // Base with a soft light from the top left.
    cairo_pattern_t* g = cairo_pattern_create_radial(cx_ - rx_ * 0.35, cy_ - ry_ * 0.45, R_ * 0.1,
                                                     cx_, cy_, R_ * 1.25);
    AddStop(g, 0, pal_.light);
    AddStop(g, 0.55, pal_.base);
    AddStop(g, 1, pal_.dark);
    cairo_set_source(cr_, g);
    // The path has to survive this fill, because the clip a few lines down is made from it.
    cairo_fill_preserve(cr_);
    cairo_pattern_destroy(g);
    // Bounds the clip: everything up to the matching restore is cut to the body, which lets the
    // pattern, sheen and shade use shapes or whole-canvas paints larger than the body.
    cairo_save(cr_);
    cairo_clip(cr_);
    PatternLayer();
    if (look_.type == kLegend) Iridescence();
    // Rim shade at the bottom and a glossy dew highlight.
    cairo_pattern_t* shade = cairo_pattern_create_linear(0, cy_, 0, cy_ + ry_);
    AddStop(shade, 0, WithAlpha(pal_.dark, 0));
    AddStop(shade, 1, WithAlpha(pal_.dark, 0.35));
    cairo_set_source(cr_, shade);
    cairo_paint(cr_);
    cairo_pattern_destroy(shade);
    cairo_restore(cr_);
    cairo_save(cr_);
    cairo_translate(cr_, cx_ - rx_ * 0.45, cy_ - ry_ * 0.55);
    cairo_rotate(cr_, -0.6);
    FillEllipse(cr_, 0, 0, R_ * 0.22, R_ * 0.11, WithAlpha(Hex(0xFFFFFF), 0.75));
    FillCircle(cr_, R_ * 0.3, R_ * 0.04, R_ * 0.045, WithAlpha(Hex(0xFFFFFF), 0.7));
    cairo_restore(cr_);
    // The clip consumed the earlier path, so the edge is built again for the outline.
    BodyPath();
    SetColor(cr_, pal_.outline);
    cairo_set_line_width(cr_, 5);
    cairo_stroke(cr_);
  }

  // Lays a translucent rainbow over a legend body. cairo_paint covers the whole clip region, so
  // this may only run while Body's clip is active.
  void Iridescence() {
    cairo_pattern_t* g = cairo_pattern_create_linear(cx_ - rx_, cy_ - ry_, cx_ + rx_, cy_ + ry_);
    const double hues[] = {320, 260, 190, 130, 55, 20};
    // Six hues at i / 5 spread the stops evenly from 0 to 1.
    for (int i = 0; i < 6; ++i) AddStop(g, i / 5.0, Hsl(hues[i], 0.9, 0.75, 0.26));
    cairo_set_source(cr_, g);
    cairo_set_operator(cr_, CAIRO_OPERATOR_SOFT_LIGHT);
    cairo_paint(cr_);
    // The operator is set back by hand as no save surrounds it; otherwise the sheen bands and the
    // rim shade would be blended as soft light too.
    cairo_set_operator(cr_, CAIRO_OPERATOR_OVER);
    cairo_pattern_destroy(g);
    // Two sheen bands.
    for (int i = 0; i < 2; ++i) {
      cairo_save(cr_);
      cairo_translate(cr_, cx_ + (i ? 30 : -18), cy_ + (i ? 10 : -6));
      cairo_rotate(cr_, -0.8);
      // At 1.2 times the radius the bands overrun the body on purpose, and the clip trims their
      // ends to the edge.
      FillEllipse(cr_, 0, 0, R_ * 1.2, i ? 4 : 7, WithAlpha(Hex(0xFFFFFF), 0.25));
      cairo_restore(cr_);
    }
  }

  // Paints the marking inside the clip set by Body. Plain bodies fall to the default, and so do
  // freckles, which Face draws because they are placed relative to the eyes.
  void PatternLayer() {
    const Rgba mark = WithAlpha(pal_.dark, 0.55);
    switch (look_.pattern) {
      case kBelly:
        FillEllipse(cr_, cx_, cy_ + ry_ * 0.55, rx_ * 0.6, ry_ * 0.5, pal_.pale);
        break;
      case kSpots: {
        // Each row is an x offset in units of rx_, a y offset in units of ry_ and a dot radius in
        // units of R_, so the layout stretches with the body.
        const double pts[][3] = {{-0.62, -0.45, 0.13}, {0.58, -0.52, 0.10}, {-0.78, 0.15, 0.09},
                                 {0.75, 0.05, 0.12},   {0.2, -0.82, 0.09},  {-0.3, 0.72, 0.08},
                                 {0.45, 0.68, 0.10}};
        // Takes one random draw per spot, seven in all, which also moves the generator on before
        // Sparkles uses it.
        for (const auto& p : pts)
          FillCircle(cr_, cx_ + p[0] * rx_, cy_ + p[1] * ry_, p[2] * R_ * rng_.Range(0.9, 1.15), mark);
        break;
      }
      case kStripes:
        cairo_set_line_width(cr_, 9);
        SetColor(cr_, mark);
        // Three short stripes run down from the crown. They begin 4 pixels above the edge, where
        // the clip cuts them flush, and the middle one is 24 long below the edge point against 18
        // for its neighbours.
        for (int i = -1; i <= 1; ++i) {
          Point top = BodyAt(-kPi / 2 + i * 0.35);
          cairo_move_to(cr_, top.x, top.y - 4);
          cairo_line_to(cr_, top.x + i * 3, top.y + 24 - std::abs(i) * 6);
        }
        cairo_stroke(cr_);
        for (int side = -1; side <= 1; side += 2) {
          for (int i = 0; i < 2; ++i) {
            // The left angles mirror the right ones about the vertical axis (pi + 0.05 against
            // -0.05), so the two pairs of side stripes match. Each starts 4 pixels outside the
            // edge and runs 20 inwards.
            Point p = BodyAt(side < 0 ? kPi + 0.05 + i * 0.32 : -0.05 - i * 0.32);
            cairo_move_to(cr_, p.x + side * 4, p.y);
            cairo_line_to(cr_, p.x - side * 20, p.y + 2);
          }
        }
        cairo_stroke(cr_);
        break;
      case kHeartMark:
        HeartPath(cr_, cx_, cy_ + ry_ * 0.55, R_ * 0.42);
        // A pink body gets a deeper heart, since the pale one used elsewhere would hardly show on
        // it.
        SetColor(cr_, look_.type == kPink ? Hsl(350, 0.85, 0.62) : Hsl(345, 0.85, 0.82));
        cairo_fill(cr_);
        break;
      case kStarMark:
        SoftStarPath(cr_, cx_, cy_ + ry_ * 0.52, R_ * 0.2, R_ * 0.1, 5);
        SetColor(cr_, Hsl(50, 1, 0.8));
        cairo_fill(cr_);
        break;
      case kCap:
        // The ellipse is centred above the head and reaches down to 1.35 - 0.88 = 0.47 of ry_
        // above the centre; the clip leaves only the part that looks like a cap.
        FillEllipse(cr_, cx_, cy_ - ry_ * 1.35, rx_ * 1.35, ry_ * 0.88, pal_.accent);
        // Five dots follow the curved rim of the cap: each step away from the middle raises a dot
        // by 4 pixels, 8 at the ends.
        for (int i = -2; i <= 2; ++i)
          FillCircle(cr_, cx_ + i * rx_ * 0.3, cy_ - ry_ * 0.53 + std::abs(i) * -4, 4, WithAlpha(pal_.pale, 0.9));
        break;
      case kSwirl: {
        cairo_new_path(cr_);
        double x0 = cx_ + rx_ * 0.5, y0 = cy_ + ry_ * 0.5;
        // Traces a spiral of 41 points. The angle reaches 12.8 radians, about two turns, while the
        // radius grows from 1.5 to 18.3 pixels.
        for (int i = 0; i <= 40; ++i) {
          double a = i * 0.32, r = 1.5 + i * 0.42;
          double x = x0 + r * std::cos(a), y = y0 + r * std::sin(a);
          if (i == 0) cairo_move_to(cr_, x, y);
          else cairo_line_to(cr_, x, y);
        }
        SetColor(cr_, WithAlpha(pal_.pale, 0.9));
        cairo_set_line_width(cr_, 4);
        cairo_stroke(cr_);
        FillEllipse(cr_, cx_ - rx_ * 0.55, cy_ + ry_ * 0.5, 9, 7, WithAlpha(pal_.pale, 0.8));
        break;
      }
      case kOmbre: {
        // Above its start the gradient continues its first, fully transparent stop, so painting
        // the whole clip leaves the upper body unchanged.
        cairo_pattern_t* g = cairo_pattern_create_linear(0, cy_ + ry_ * 0.1, 0, cy_ + ry_);
        AddStop(g, 0, WithAlpha(pal_.accent, 0));
        AddStop(g, 0.5, WithAlpha(pal_.accent, 0.75));
        AddStop(g, 1, pal_.accent);
        cairo_set_source(cr_, g);
        cairo_paint(cr_);
        cairo_pattern_destroy(g);
        break;
      }
      default:
        break;
    }
  }

  // Draws one ear in a local frame whose origin lies on the body edge and whose negative y axis
  // points outwards, so the same coordinates work at every angle. side is -1 for left and 1 for
  // right. Most ears have their base at positive y, inside the body, where Body later paints over
  // it.
  void EarAt(double theta, int side, bool front) {
    Point base = BodyAt(theta);
    double normal = NormalAt(theta);
    cairo_save(cr_);
    cairo_translate(cr_, base.x, base.y);
    // At the top of the head the normal is -pi/2, so the rotation is 0 and up stays up.
    cairo_rotate(cr_, normal + kPi / 2);
    cairo_new_path(cr_);
    Rgba inner = silhouette_ ? Hex(0) : Mix(pal_.pale, pal_.cheek, 0.35);
    switch (look_.ears) {
      case kCat:
        // Leaves only the switch, so the restore at the end still runs and the save stays
        // balanced.
        if (front) break;
        cairo_move_to(cr_, -24, 12);
        cairo_curve_to(cr_, -20, -12, -10, -34, -2, -40);
        cairo_curve_to(cr_, 4, -42, 8, -38, 10, -30);
        cairo_curve_to(cr_, 14, -16, 22, 0, 24, 12);
        cairo_close_path(cr_);
        FillOutline(silhouette_ ? Hex(0) : pal_.base);
        cairo_move_to(cr_, -12, 4);
        cairo_curve_to(cr_, -10, -12, -4, -24, 0, -28);
        cairo_curve_to(cr_, 6, -18, 10, -6, 12, 4);
        cairo_close_path(cr_);
        SetColor(cr_, inner);
        cairo_fill(cr_);
        break;
      case kBunny:
        if (front) break;
        // Positive angles turn clockwise on screen, so multiplying by side tilts each ear away
        // from the middle.
        cairo_rotate(cr_, side * 0.12);
        EllipsePath(cr_, 0, -36, 14, 44);
        FillOutline(silhouette_ ? Hex(0) : pal_.base);
        FillEllipse(cr_, 0, -38, 6.5, 32, inner);
        break;
      case kBear:
        if (front) break;
        EllipsePath(cr_, 0, -10, 21, 20);
        FillOutline(silhouette_ ? Hex(0) : pal_.base);
        FillCircle(cr_, 0, -10, 11, inner);
        break;
      case kHorns:
        if (front) break;
        cairo_move_to(cr_, -11, 10);
        cairo_curve_to(cr_, -10, -10, -4, -26, side * 8, -34);
        cairo_curve_to(cr_, 8, -20, 12, -6, 11, 10);
        cairo_close_path(cr_);
        FillOutline(silhouette_ ? Hex(0) : Hsl(40, 0.7, 0.9), 4);
        break;
      case kFloppy:
        // The reverse of the other kinds: this ear is painted in the second pass, on top of the
        // body.
        if (!front) break;
        cairo_rotate(cr_, side * 0.9);
        cairo_move_to(cr_, -8, -4);
        cairo_curve_to(cr_, -26, 10, -22, 50, -6, 56);
        cairo_curve_to(cr_, 8, 58, 14, 30, 14, 0);
        cairo_close_path(cr_);
        FillOutline(silhouette_ ? Hex(0) : pal_.dark);
        break;
      case kFins:
        if (front) break;
        cairo_move_to(cr_, -18, 8);
        cairo_curve_to(cr_, -22, -16, -8, -36, 14, -40);
        cairo_curve_to(cr_, 8, -22, 16, -8, 20, 8);
        cairo_close_path(cr_);
        FillOutline(silhouette_ ? Hex(0) : WithAlpha(pal_.light, 0.95), 4);
        // The fin ribs lie inside the shape and add nothing to a contour, so the silhouette skips
        // them.
        if (!silhouette_) {
          SetColor(cr_, WithAlpha(pal_.outline, 0.45));
          cairo_set_line_width(cr_, 2.5);
          for (int i = 0; i < 3; ++i) {
            cairo_move_to(cr_, -6 + i * 8, 4);
            cairo_line_to(cr_, -4 + i * 7, -22 + i * 4);
          }
          cairo_stroke(cr_);
        }
        break;
      default:
        break;
    }
    cairo_restore(cr_);
  }

  // Places the ears for one of the two passes. Paired kinds hand the pass on to EarAt, which
  // decides for itself, while the single ornaments on top of the head draw only in the back pass,
  // as they would otherwise appear twice and cover the body.
  void EarShapes(bool front) {
    const double top = -kPi / 2;
    switch (look_.ears) {
      case kCat: case kBear: case kHorns:
        EarAt(top - 0.72, -1, front);
        EarAt(top + 0.72, 1, front);
        break;
      case kBunny:
        EarAt(top - 0.42, -1, front);
        EarAt(top + 0.42, 1, front);
        break;
      case kFloppy:
        EarAt(top - 1.05, -1, front);
        EarAt(top + 1.05, 1, front);
        break;
      case kFins:
        // Just above the middle of each side, mirrored about the vertical axis, rather than on top
        // like the other pairs.
        EarAt(kPi + 0.15, -1, front);
        EarAt(-0.15, 1, front);
        break;
      case kAntenna:
        if (!front) Antennae();
        break;
      case kSprout:
        if (!front) SproutTop();
        break;
      case kTuft:
        if (!front) TuftTop();
        break;
      case kFeathers:
        if (!front) FeatherTop();
        break;
      default:
        break;
    }
  }

  void Antennae() {
    for (int side = -1; side <= 1; side += 2) {
      Point b = BodyAt(-kPi / 2 + side * 0.35);
      cairo_new_path(cr_);
      // Starts 8 pixels below the edge so the body hides the foot of the stalk; the ball drawn
      // afterwards covers its upper end.
      cairo_move_to(cr_, b.x, b.y + 8);
      cairo_curve_to(cr_, b.x + side * 2, b.y - 20, b.x + side * 16, b.y - 30, b.x + side * 22, b.y - 40);
      SetColor(cr_, Ink());
      cairo_set_line_width(cr_, 4.5);
      cairo_stroke(cr_);
      cairo_new_path(cr_);
      cairo_arc(cr_, b.x + side * 22, b.y - 42, 9, 0, 2 * kPi);
      FillOutline(silhouette_ ? Hex(0) : pal_.accent, 4);
      if (!silhouette_) FillCircle(cr_, b.x + side * 22 - 3, b.y - 45, 3, WithAlpha(Hex(0xFFFFFF), 0.8));
    }
  }

  void SproutTop() {
    Point t = BodyAt(-kPi / 2);
    // A green creature gets a yellower leaf, hue 95 instead of 120, to set it off from its own
    // body.
    Rgba leaf = silhouette_ ? Hex(0) : (look_.type == kGreen ? Hsl(95, 0.6, 0.5) : Hsl(120, 0.5, 0.58));
    cairo_new_path(cr_);
    cairo_move_to(cr_, t.x, t.y + 8);
    cairo_curve_to(cr_, t.x, t.y - 8, t.x + 2, t.y - 14, t.x + 1, t.y - 20);
    SetColor(cr_, silhouette_ ? Hex(0) : Hsl(110, 0.45, 0.35));
    cairo_set_line_width(cr_, 4);
    cairo_stroke(cr_);
    for (int side = -1; side <= 1; side += 2) {
      cairo_save(cr_);
      cairo_translate(cr_, t.x + 1, t.y - 20);
      cairo_rotate(cr_, side * 0.5);
      cairo_new_path(cr_);
      cairo_move_to(cr_, 0, 0);
      // side multiplies the x values, so one set of curve points gives both leaves, and the
      // rotation opens them apart.
      cairo_curve_to(cr_, side * 8, -16, side * 26, -18, side * 32, -6);
      cairo_curve_to(cr_, side * 24, 4, side * 10, 6, 0, 0);
      cairo_close_path(cr_);
      SetColor(cr_, leaf);
      cairo_fill_preserve(cr_);
      SetColor(cr_, silhouette_ ? Hex(0) : Hsl(110, 0.45, 0.3));
      cairo_set_line_width(cr_, 3);
      cairo_stroke(cr_);
      cairo_restore(cr_);
    }
  }

  void TuftTop() {
    Point t = BodyAt(-kPi / 2);
    cairo_save(cr_);
    cairo_translate(cr_, t.x + 4, t.y + 2);
    cairo_rotate(cr_, 0.35);
    cairo_new_path(cr_);
    cairo_move_to(cr_, -14, 10);
    cairo_curve_to(cr_, -16, -14, 0, -24, 8, -36);
    cairo_curve_to(cr_, 20, -22, 18, 0, 14, 10);
    cairo_close_path(cr_);
    FillOutline(silhouette_ ? Hex(0) : pal_.base);
    cairo_restore(cr_);
  }

  void FeatherTop() {
    Point t = BodyAt(-kPi / 2);
    const double ang[] = {-0.5, 0, 0.5};
    const double hues[] = {-30, 0, 30};
    for (int i = 0; i < 3; ++i) {
      cairo_save(cr_);
      cairo_translate(cr_, t.x, t.y + 8);
      cairo_rotate(cr_, ang[i]);
      cairo_new_path(cr_);
      EllipsePath(cr_, 0, -26, 8, 24);
      // The three feathers take the type hue plus -10, 20 and 50; yellow, at 46, gives 36, 66 and
      // 96. Using TypeHue and not the palette makes them equal for every creature of a type.
      Rgba c = silhouette_ ? Hex(0) : Shade(Hsl(TypeHue(look_.type) + hues[i] + 20, 0.8, 0.66), 0);
      FillOutline(c, 3.5);
      cairo_restore(cr_);
    }
  }

  // Anchors the tail a little below the middle of the right side and 6 pixels inwards, so the body
  // painted later hides the joint.
  void TailShape() {
    if (look_.tail == kNoTail) return;
    Point p = BodyAt(0.35);
    cairo_save(cr_);
    cairo_translate(cr_, p.x - 6, p.y);
    cairo_new_path(cr_);
    switch (look_.tail) {
      case kBallTail:
        cairo_arc(cr_, 12, 0, 14, 0, 2 * kPi);
        FillOutline(silhouette_ ? Hex(0) : pal_.pale, 4);
        break;
      case kCurlTail:
        cairo_move_to(cr_, 0, 4);
        cairo_curve_to(cr_, 26, 8, 36, -12, 26, -22);
        cairo_curve_to(cr_, 18, -30, 8, -20, 16, -12);
        SetColor(cr_, Ink());
        cairo_set_line_width(cr_, 12);
        // Strokes one path twice: 12 wide in the outline colour, then 5.5 wide in the body colour.
        // What remains is a rim of 3.25 pixels on each side, which gives an open curve its
        // outline.
        cairo_stroke_preserve(cr_);
        SetColor(cr_, silhouette_ ? Hex(0) : pal_.base);
        cairo_set_line_width(cr_, 5.5);
        cairo_stroke(cr_);
        break;
      case kLeafTail:
        cairo_rotate(cr_, -0.5);
        cairo_move_to(cr_, 0, 0);
        cairo_curve_to(cr_, 10, -18, 34, -16, 42, -4);
        cairo_curve_to(cr_, 30, 8, 12, 10, 0, 0);
        cairo_close_path(cr_);
        FillOutline(silhouette_ ? Hex(0) : pal_.accent, 4);
        break;
      case kBoltTail:
        cairo_move_to(cr_, 0, -6);
        cairo_line_to(cr_, 22, -14);
        cairo_line_to(cr_, 18, -4);
        cairo_line_to(cr_, 38, -16);
        cairo_line_to(cr_, 28, 6);
        cairo_line_to(cr_, 30, -2);
        cairo_line_to(cr_, 2, 8);
        cairo_close_path(cr_);
        FillOutline(silhouette_ ? Hex(0) : pal_.accent, 4);
        break;
      default:
        break;
    }
    cairo_restore(cr_);
  }

  // The foot ellipses are centred on the lowest level of the body and drawn before it, so mainly
  // their lower halves show.
  void Feet() {
    double y = cy_ + ry_ - 4;
    for (int side = -1; side <= 1; side += 2) {
      cairo_new_path(cr_);
      EllipsePath(cr_, cx_ + side * rx_ * 0.42, y + 4, 15, 10);
      FillOutline(silhouette_ ? Hex(0) : pal_.dark, 4.5);
    }
  }

  void Arms() {
    for (int side = -1; side <= 1; side += 2) {
      // The angles are mirror images just below the middle of each side. Arms come after the body
      // and are shifted 9 pixels inwards, so they rest on it instead of sticking out from behind.
      Point p = BodyAt(side < 0 ? kPi - 0.32 : 0.32);
      cairo_save(cr_);
      cairo_translate(cr_, p.x - side * 9, p.y + 4);
      cairo_rotate(cr_, side * 0.5);
      cairo_new_path(cr_);
      EllipsePath(cr_, 0, 0, 9, 13);
      FillOutline(silhouette_ ? Hex(0) : pal_.base, 4.5);
      cairo_restore(cr_);
    }
  }

  // Draws one eye. Happy, bead and the winking right eye are complete in their own case and return
  // early; the other kinds share the dark oval with highlights below, to which sleepy and lash
  // eyes add strokes afterwards.
  void Eye(double x, double y, int kind, int side) {
    const Rgba ink = Hex(0x33233D);
    double r = eyeR_;
    switch (kind) {
      case kHappyEyes:
        cairo_new_path(cr_);
        // This range passes through 1.5 pi, the top of the circle when y points down, so the
        // closed eye bows upwards.
        cairo_arc(cr_, x, y + 4, r * 0.7, kPi * 1.1, kPi * 1.9);
        SetColor(cr_, ink);
        cairo_set_line_width(cr_, 5.5);
        cairo_stroke(cr_);
        return;
      case kWinkEyes:
        // Only the right eye winks; the left one breaks out of the switch and becomes an ordinary
        // open eye.
        if (side > 0) {
          cairo_new_path(cr_);
          cairo_move_to(cr_, x - r * 0.7, y - 4);
          cairo_line_to(cr_, x + r * 0.5, y + 1);
          cairo_line_to(cr_, x - r * 0.7, y + 6);
          SetColor(cr_, ink);
          cairo_set_line_width(cr_, 5);
          cairo_stroke(cr_);
          return;
        }
        break;
      case kBeadEyes:
        FillEllipse(cr_, x, y, r * 0.5, r * 0.62, ink);
        FillCircle(cr_, x - r * 0.15, y - r * 0.22, r * 0.2, Hex(0xFFFFFF));
        return;
      default:
        break;
    }
    double ex = r * (kind == kLashEyes ? 0.82 : 0.92), ey = r * 1.12;
    FillEllipse(cr_, x, y, ex, ey, ink);
    if (kind == kSparkleEyes) {
      cairo_pattern_t* g = cairo_pattern_create_linear(0, y - ey, 0, y + ey);
      // Transparent at the top and accent coloured at the bottom, so the dark oval beneath shows
      // through as the upper part of the iris.
      AddStop(g, 0, WithAlpha(ink, 0));
      AddStop(g, 1, Shade(pal_.accent, 0.1));
      cairo_new_path(cr_);
      EllipsePath(cr_, x, y, ex * 0.88, ey * 0.9);
      cairo_set_source(cr_, g);
      cairo_fill(cr_);
      cairo_pattern_destroy(g);
      Sparkle(cr_, x - ex * 0.3, y - ey * 0.35, r * 0.5, Hex(0xFFFFFF));
    } else {
      FillEllipse(cr_, x, y + ey * 0.45, ex * 0.62, ey * 0.32, WithAlpha(Shade(pal_.accent, 0.25), 0.55));
      FillCircle(cr_, x - ex * 0.32, y - ey * 0.38, r * 0.42, Hex(0xFFFFFF));
    }
    FillCircle(cr_, x + ex * 0.38, y + ey * 0.3, r * 0.17, WithAlpha(Hex(0xFFFFFF), 0.9));
    if (kind == kSleepyEyes) {
      // A lid over the top half.
      cairo_new_path(cr_);
      // Reaches from 1.27 to -0.17 of ey above the eye centre, so it hides the upper half and the
      // large highlight. It is filled with the body colour, and therefore has to come after the
      // whole eye.
      EllipsePath(cr_, x, y - ey * 0.55, ex * 1.25, ey * 0.72);
      SetColor(cr_, pal_.base);
      cairo_fill(cr_);
      cairo_new_path(cr_);
      cairo_move_to(cr_, x - ex * 1.05, y - ey * 0.02);
      cairo_curve_to(cr_, x - ex * 0.4, y + ey * 0.15, x + ex * 0.4, y + ey * 0.15, x + ex * 1.05, y - ey * 0.02);
      SetColor(cr_, ink);
      cairo_set_line_width(cr_, 4);
      cairo_stroke(cr_);
    }
    if (kind == kLashEyes) {
      cairo_new_path(cr_);
      for (int i = 0; i < 3; ++i) {
        // Fans three lashes from the top towards the outer side, at 0.55, 0.93 and 1.31 radians;
        // side mirrors them for the other eye.
        double a = -kPi / 2 + side * (0.55 + i * 0.38);
        cairo_move_to(cr_, x + std::cos(a) * ex * 0.95, y + std::sin(a) * ey * 0.95);
        cairo_line_to(cr_, x + std::cos(a) * ex * 1.45, y + std::sin(a) * ey * 1.3);
      }
      SetColor(cr_, ink);
      cairo_set_line_width(cr_, 3.5);
      cairo_stroke(cr_);
    }
  }

  // Cheeks and freckles go first so that the eyes can overlap them. All positions come from the
  // eye measurements, which keeps the face together when a body shape moves the eyes.
  void Face() {
    FillEllipse(cr_, cx_ - eyeDx_ - 8, eyeY_ + eyeR_ + 7, 11, 7, pal_.cheek);
    FillEllipse(cr_, cx_ + eyeDx_ + 8, eyeY_ + eyeR_ + 7, 11, 7, pal_.cheek);
    if (look_.pattern == kFreckles) {
      for (int side = -1; side <= 1; side += 2)
        for (int i = 0; i < 3; ++i)
          FillCircle(cr_, cx_ + side * (eyeDx_ + 2 + i * 6), eyeY_ + eyeR_ + 5 + (i % 2) * 5, 2.2,
                     WithAlpha(pal_.outline, 0.5));
    }
    Eye(cx_ - eyeDx_, eyeY_, look_.eyes, -1);
    Eye(cx_ + eyeDx_, eyeY_, look_.eyes, 1);
    MouthShape();
  }

  // Draws the mouth around mouthY_. Colour and line width are set up front for the simple line
  // mouths, and cases with fills set their own again. The arcs run through pi/2, the bottom of the
  // circle, which makes them curve as smiles.
  void MouthShape() {
    const Rgba ink = Hex(0x33233D);
    double x = cx_, y = mouthY_;
    cairo_new_path(cr_);
    SetColor(cr_, ink);
    cairo_set_line_width(cr_, 4);
    switch (look_.mouth) {
      case kSmile:
        cairo_arc(cr_, x, y - 5, 8, 0.25 * kPi, 0.75 * kPi);
        cairo_stroke(cr_);
        break;
      case kCatMouth:
        cairo_arc(cr_, x - 6, y - 2, 6, 0.1 * kPi, 0.95 * kPi);
        // Without a new sub-path cairo would join the end of the first arc to the start of the
        // second with a straight line.
        cairo_new_sub_path(cr_);
        cairo_arc(cr_, x + 6, y - 2, 6, 0.05 * kPi, 0.9 * kPi);
        cairo_stroke(cr_);
        break;
      case kOpenMouth:
        EllipsePath(cr_, x, y, 7, 8);
        SetColor(cr_, Hex(0x6B2F45));
        cairo_fill(cr_);
        FillEllipse(cr_, x, y + 4, 5, 3.5, Hex(0xFF8FA8));
        break;
      case kTongue:
        cairo_arc(cr_, x, y - 6, 10, 0.2 * kPi, 0.8 * kPi);
        cairo_stroke(cr_);
        cairo_new_path(cr_);
        EllipsePath(cr_, x + 3, y + 5, 5, 6);
        SetColor(cr_, Hex(0xFF7F9A));
        cairo_fill_preserve(cr_);
        SetColor(cr_, ink);
        cairo_set_line_width(cr_, 2.5);
        cairo_stroke(cr_);
        break;
      case kFang:
        cairo_arc(cr_, x, y - 6, 10, 0.2 * kPi, 0.8 * kPi);
        cairo_stroke(cr_);
        cairo_new_path(cr_);
        cairo_move_to(cr_, x + 2, y + 1);
        cairo_line_to(cr_, x + 5, y + 8);
        cairo_line_to(cr_, x + 8, y + 0);
        cairo_close_path(cr_);
        SetColor(cr_, Hex(0xFFFFFF));
        cairo_fill_preserve(cr_);
        SetColor(cr_, ink);
        cairo_set_line_width(cr_, 2);
        cairo_stroke(cr_);
        break;
      case kTinyMouth:
        FillEllipse(cr_, x, y, 3.5, 2.8, ink);
        break;
      case kGrin:
        cairo_move_to(cr_, x - 11, y - 4);
        cairo_curve_to(cr_, x - 8, y + 12, x + 8, y + 12, x + 11, y - 4);
        cairo_close_path(cr_);
        SetColor(cr_, Hex(0x6B2F45));
        cairo_fill_preserve(cr_);
        // The mouth path kept by the fill above becomes the clip that holds the tongue inside the
        // grin; the restore removes it again.
        cairo_save(cr_);
        cairo_clip(cr_);
        FillEllipse(cr_, x, y + 8, 7, 5, Hex(0xFF8FA8));
        cairo_restore(cr_);
        break;
      default:
        break;
    }
  }

  void Neckpiece() {
    // A string of pearls (or a tiny scarf on even ids) just under the mouth.
    double y = mouthY_ + 20;
    if (look_.id % 2 == 0) {
      // The scarf band is drawn wider than the neck and cut to the body, so its ends follow the
      // edge. The hanging end is drawn after the restore because it should not be clipped.
      cairo_save(cr_);
      BodyPath();
      cairo_clip(cr_);
      cairo_new_path(cr_);
      cairo_move_to(cr_, cx_ - rx_, y - 6);
      cairo_curve_to(cr_, cx_ - rx_ * 0.4, y + 8, cx_ + rx_ * 0.4, y + 8, cx_ + rx_, y - 6);
      cairo_line_to(cr_, cx_ + rx_, y + 8);
      cairo_curve_to(cr_, cx_ + rx_ * 0.4, y + 22, cx_ - rx_ * 0.4, y + 22, cx_ - rx_, y + 8);
      cairo_close_path(cr_);
      // Half a colour circle away from the type hue, so the scarf contrasts with the body.
      Rgba scarf = Hsl(TypeHue(look_.type) + 180, 0.6, 0.62);
      FillOutline(scarf, 3.5);
      cairo_restore(cr_);
      cairo_new_path(cr_);
      RoundedRectPath(cr_, cx_ + rx_ * 0.3, y + 8, 14, 30, 6);
      FillOutline(Hsl(TypeHue(look_.type) + 180, 0.6, 0.55), 3.5);
    } else {
      for (int i = -3; i <= 3; ++i) {
        // The squared distance makes the string sag: the middle pearl is lowest and the outer
        // ones, at i = 3, are 9 * 0.9 = 8.1 pixels higher.
        double px = cx_ + i * 11, py = y + 6 - std::abs(i) * std::abs(i) * 0.9;
        cairo_new_path(cr_);
        cairo_arc(cr_, px, py, 5, 0, 2 * kPi);
        SetColor(cr_, Hex(0xFFF8F0));
        cairo_fill_preserve(cr_);
        SetColor(cr_, WithAlpha(pal_.outline, 0.6));
        cairo_set_line_width(cr_, 1.5);
        cairo_stroke(cr_);
        FillCircle(cr_, px - 1.5, py - 1.5, 1.5, Hex(0xFFFFFF));
      }
    }
  }

  // Draws a diamond of half height r, slightly narrower than tall. It serves both as forehead gem
  // and as the centre stone of the crown.
  void Gem(double x, double y, double r) {
    cairo_new_path(cr_);
    cairo_move_to(cr_, x, y - r);
    cairo_line_to(cr_, x + r * 0.85, y);
    cairo_line_to(cr_, x, y + r);
    cairo_line_to(cr_, x - r * 0.85, y);
    cairo_close_path(cr_);
    Rgba c = look_.type == kLegend ? Hsl(190, 0.9, 0.6) : Hsl(TypeHue(look_.type) + 150, 0.8, 0.6);
    SetColor(cr_, c);
    cairo_fill_preserve(cr_);
    SetColor(cr_, Hsl(45, 0.9, 0.45));
    cairo_set_line_width(cr_, 2.5);
    cairo_stroke(cr_);
    FillCircle(cr_, x - r * 0.25, y - r * 0.3, r * 0.22, Hex(0xFFFFFF));
  }

  void ClipOrnament() {
    if (look_.clip == kNoClip) return;
    // About 54 degrees to the left of the top of the head, then moved 6 pixels right and down so
    // that the ornament sits on the body and not on its edge.
    Point p = BodyAt(-kPi / 2 - 0.95);
    double x = p.x + 6, y = p.y + 6;
    switch (look_.clip) {
      case kFlower:
        for (int i = 0; i < 5; ++i) {
          // Five petals 72 degrees apart, the first straight up. The yellow centre is drawn last
          // to cover where they meet.
          double a = i * 2 * kPi / 5 - kPi / 2;
          cairo_new_path(cr_);
          cairo_arc(cr_, x + std::cos(a) * 8, y + std::sin(a) * 8, 7, 0, 2 * kPi);
          SetColor(cr_, Hex(0xFFFFFF));
          cairo_fill_preserve(cr_);
          SetColor(cr_, WithAlpha(pal_.outline, 0.5));
          cairo_set_line_width(cr_, 2);
          cairo_stroke(cr_);
        }
        FillCircle(cr_, x, y, 5.5, Hsl(48, 1, 0.6));
        break;
      case kBow: {
        Rgba c = Hsl(TypeHue(look_.type) + 160, 0.75, 0.62);
        for (int side = -1; side <= 1; side += 2) {
          cairo_new_path(cr_);
          cairo_move_to(cr_, x, y);
          cairo_curve_to(cr_, x + side * 8, y - 14, x + side * 20, y - 10, x + side * 18, y);
          cairo_curve_to(cr_, x + side * 20, y + 10, x + side * 8, y + 14, x, y);
          cairo_close_path(cr_);
          FillOutline(c, 3);
        }
        // The knot comes after both loops to hide the point where they join.
        cairo_new_path(cr_);
        cairo_arc(cr_, x, y, 5, 0, 2 * kPi);
        FillOutline(Shade(c, -0.1), 3);
        break;
      }
      case kStarClip:
        SoftStarPath(cr_, x, y, 13, 6.5, 5, -80);
        FillOutline(Hsl(50, 1, 0.65), 3);
        break;
      case kLeafClip:
        cairo_new_path(cr_);
        cairo_move_to(cr_, x - 10, y + 8);
        cairo_curve_to(cr_, x - 12, y - 8, x + 2, y - 16, x + 14, y - 14);
        cairo_curve_to(cr_, x + 14, y, x + 4, y + 10, x - 10, y + 8);
        cairo_close_path(cr_);
        FillOutline(Hsl(110, 0.55, 0.55), 3);
        break;
      case kBerry:
        for (int i = 0; i < 2; ++i) {
          cairo_new_path(cr_);
          cairo_arc(cr_, x - 5 + i * 11, y + (i ? 2 : -2), 7, 0, 2 * kPi);
          FillOutline(Hsl(350, 0.8, 0.55), 3);
          FillCircle(cr_, x - 7 + i * 11, y - 4 + (i ? 2 : -2) + 1, 2, Hex(0xFFFFFF));
        }
        break;
      default:
        break;
    }
  }

  void Wings() {
    for (int side = -1; side <= 1; side += 2) {
      cairo_save(cr_);
      cairo_translate(cr_, cx_ + side * rx_ * 0.7, cy_ - ry_ * 0.2);
      // A side of -1 flips the x axis, so the left wing is the mirrored right wing. The scale has
      // size 1, which leaves the line width unchanged.
      cairo_scale(cr_, side, 1);
      cairo_new_path(cr_);
      cairo_move_to(cr_, 0, 10);
      cairo_curve_to(cr_, 20, -30, 50, -50, 64, -40);
      cairo_curve_to(cr_, 70, -22, 56, -12, 50, -8);
      cairo_curve_to(cr_, 62, -2, 58, 14, 44, 14);
      cairo_curve_to(cr_, 50, 24, 36, 34, 20, 26);
      cairo_close_path(cr_);
      // The coloured wing is partly transparent, which would weaken the mask, so the silhouette
      // uses a solid fill instead.
      if (silhouette_) {
        SetColor(cr_, Hex(0));
        cairo_fill(cr_);
      } else {
        cairo_pattern_t* g = cairo_pattern_create_linear(0, 0, 64, -40);
        AddStop(g, 0, Hex(0xFFFFFF, 0.95));
        AddStop(g, 1, WithAlpha(pal_.light, 0.9));
        cairo_set_source(cr_, g);
        cairo_fill_preserve(cr_);
        cairo_pattern_destroy(g);
        SetColor(cr_, WithAlpha(pal_.outline, 0.7));
        cairo_set_line_width(cr_, 3.5);
        cairo_stroke(cr_);
      }
      cairo_restore(cr_);
    }
  }

  void Halo(bool back) {
    Point t = BodyAt(-kPi / 2);
    double y = t.y - 18;
    // The halo is drawn in two halves so its front arc passes in front of the head.
    cairo_new_path(cr_);
    cairo_save(cr_);
    cairo_translate(cr_, cx_, y);
    cairo_scale(cr_, 34, 9);
    // With y pointing down, pi to 2 pi is the upper half of the ellipse, seen as its far side.
    if (back) cairo_arc(cr_, 0, 0, 1, kPi, 2 * kPi);
    else cairo_arc(cr_, 0, 0, 1, 0, kPi);
    // Undoes the 34 by 9 scale before stroking. The path keeps its stretched form, but the line is
    // an even 6 pixels wide rather than thick at the sides and thin above.
    cairo_restore(cr_);
    SetColor(cr_, Hsl(48, 1, 0.62));
    cairo_set_line_width(cr_, 6);
    cairo_stroke(cr_);
  }

  void Sparkles() {
    const Point spots[] = {{34, 60}, {222, 70}, {28, 170}, {226, 178}, {60, 28}, {200, 30}};
    // The second test guards the table of six positions in case a look asks for more sparkles.
    for (int i = 0; i < look_.sparkles && i < 6; ++i) {
      // Each sparkle takes one draw, after those of the palette and spots. The last two, at the
      // top corners, are 3 smaller and so range from 5 to 11.
      double s = rng_.Range(8, 14) - (i > 3 ? 3 : 0);
      Rgba c = look_.type == kLegend ? Hsl(48 + i * 40, 1, 0.75) : Hsl(50, 1, 0.8);
      Sparkle(cr_, spots[i].x, spots[i].y, s, c);
    }
  }

  // Spreads from inside the shoulders to wider than the body at the ground. It is painted before
  // the body, so only the parts beyond the edge stay visible.
  void Cape() {
    cairo_new_path(cr_);
    double top = cy_ - ry_ * 0.35;
    cairo_move_to(cr_, cx_ - rx_ * 0.7, top);
    cairo_curve_to(cr_, cx_ - rx_ * 1.3, cy_ + ry_ * 0.3, cx_ - rx_ * 1.35, cy_ + ry_ * 0.9, cx_ - rx_ * 1.15, cy_ + ry_ + 8);
    cairo_line_to(cr_, cx_ + rx_ * 1.15, cy_ + ry_ + 8);
    cairo_curve_to(cr_, cx_ + rx_ * 1.35, cy_ + ry_ * 0.9, cx_ + rx_ * 1.3, cy_ + ry_ * 0.3, cx_ + rx_ * 0.7, top);
    cairo_close_path(cr_);
    if (silhouette_) {
      SetColor(cr_, Hex(0));
      cairo_fill(cr_);
      return;
    }
    FillVertical(cr_, top, cy_ + ry_, Hsl(345, 0.75, 0.5), Hsl(335, 0.7, 0.36), true);
    SetColor(cr_, Hsl(335, 0.6, 0.25));
    cairo_set_line_width(cr_, 4.5);
    cairo_stroke(cr_);
  }

  // Adds the king's regalia over the finished face and arms: crown, moustache, collar and sceptre.
  // The base of the crown overlaps the head by 10 pixels. For the round king the head top is 158 -
  // 68.4 = 89.6, so the base is at 99.6 and the highest ball ends near 38.6, well inside the
  // canvas.
  void Royal() {
    Point t = BodyAt(-kPi / 2);
    double y = t.y + 10;  // the crown's base sits on the head
    Rgba gold = Hsl(45, 0.95, 0.56), goldDark = Hsl(38, 0.9, 0.36);
    cairo_new_path(cr_);
    cairo_move_to(cr_, cx_ - 40, y);
    cairo_line_to(cr_, cx_ - 46, y - 40);
    cairo_line_to(cr_, cx_ - 22, y - 20);
    cairo_line_to(cr_, cx_, y - 52);
    cairo_line_to(cr_, cx_ + 22, y - 20);
    cairo_line_to(cr_, cx_ + 46, y - 40);
    cairo_line_to(cr_, cx_ + 40, y);
    cairo_close_path(cr_);
    // Only the crown changes the silhouette; the rest of the regalia is left out by this return.
    if (silhouette_) {
      SetColor(cr_, Hex(0));
      cairo_fill(cr_);
      return;
    }
    FillVertical(cr_, y - 52, y, Hsl(50, 1, 0.72), gold, true);
    SetColor(cr_, goldDark);
    cairo_set_line_width(cr_, 4);
    cairo_stroke(cr_);
    cairo_new_path(cr_);
    RoundedRectPath(cr_, cx_ - 42, y - 10, 84, 14, 5);
    FillVertical(cr_, y - 10, y + 4, Hsl(50, 1, 0.7), gold, true);
    // The gradient fill replaced the source colour, so it must be set again, while the line width
    // of 4 still holds from the crown.
    SetColor(cr_, goldDark);
    cairo_stroke(cr_);
    // These offsets repeat the three crown points drawn above, so both must be changed together.
    const double bx[] = {-46, 0, 46};
    const double by[] = {-40, -52, -40};
    for (int i = 0; i < 3; ++i) {
      cairo_new_path(cr_);
      cairo_arc(cr_, cx_ + bx[i], y + by[i] - 3, 6, 0, 2 * kPi);
      SetColor(cr_, Hex(0xFFF4D0));
      cairo_fill_preserve(cr_);
      SetColor(cr_, goldDark);
      cairo_set_line_width(cr_, 2.5);
      cairo_stroke(cr_);
    }
    // Vertical centre of the band, which spans y - 10 to y + 4.
    Gem(cx_, y - 3, 7);
    for (int side = -1; side <= 1; side += 2) {
      cairo_new_path(cr_);
      cairo_arc(cr_, cx_ + side * 25, y - 3, 4.5, 0, 2 * kPi);
      SetColor(cr_, Hsl(side < 0 ? 350 : 210, 0.85, 0.55));
      cairo_fill(cr_);
    }
    // Moustache.
    double my = mouthY_ - 7;
    // Two mirrored halves meet at the centre line just above the mouth, leaving the king's smile
    // visible below.
    for (int side = -1; side <= 1; side += 2) {
      cairo_new_path(cr_);
      cairo_move_to(cr_, cx_, my);
      cairo_curve_to(cr_, cx_ + side * 8, my - 8, cx_ + side * 22, my - 6, cx_ + side * 26, my - 12);
      cairo_curve_to(cr_, cx_ + side * 26, my + 2, cx_ + side * 10, my + 6, cx_, my + 2);
      cairo_close_path(cr_);
      SetColor(cr_, Hex(0xFFF8EC));
      cairo_fill_preserve(cr_);
      SetColor(cr_, Hsl(30, 0.3, 0.45));
      cairo_set_line_width(cr_, 2.5);
      cairo_stroke(cr_);
    }
    // Ermine collar.
    double cyc = cy_ + ry_ * 0.5;
    cairo_new_path(cr_);
    cairo_move_to(cr_, cx_ - rx_ * 0.95, cyc - 8);
    cairo_curve_to(cr_, cx_ - rx_ * 0.4, cyc + 14, cx_ + rx_ * 0.4, cyc + 14, cx_ + rx_ * 0.95, cyc - 8);
    cairo_curve_to(cr_, cx_ + rx_ * 0.9, cyc + 14, cx_ + rx_ * 0.4, cyc + 30, cx_, cyc + 30);
    cairo_curve_to(cr_, cx_ - rx_ * 0.4, cyc + 30, cx_ - rx_ * 0.9, cyc + 14, cx_ - rx_ * 0.95, cyc - 8);
    cairo_close_path(cr_);
    SetColor(cr_, Hex(0xFFFDF8));
    cairo_fill_preserve(cr_);
    SetColor(cr_, Hsl(30, 0.2, 0.6));
    cairo_set_line_width(cr_, 3);
    cairo_stroke(cr_);
    // The middle tuft is lowest and the others rise by 3 and 6 pixels, following the sag of the
    // collar.
    for (int i = -2; i <= 2; ++i) FillEllipse(cr_, cx_ + i * 22, cyc + 14 - std::abs(i) * 3, 2.5, 4, Hex(0x2A2030));
    // Sceptre held at the right.
    double sx = cx_ + rx_ * 0.95, sy = cy_ + 6;
    cairo_new_path(cr_);
    cairo_move_to(cr_, sx, sy + 40);
    cairo_line_to(cr_, sx + 14, sy - 40);
    SetColor(cr_, goldDark);
    cairo_set_line_width(cr_, 9);
    // The same two-stroke outline as the curled tail: 9 wide dark, then 5 wide gold, leaves a rim
    // of 2 pixels.
    cairo_stroke_preserve(cr_);
    SetColor(cr_, gold);
    cairo_set_line_width(cr_, 5);
    cairo_stroke(cr_);
    SoftStarPath(cr_, sx + 16, sy - 50, 15, 7, 5);
    FillOutline(Hsl(50, 1, 0.66), 3);
  }

  cairo_t* cr_;
  // Held by reference, so the look passed to the constructor has to stay alive for as long as the
  // painter does.
  const DewletLook& look_;
  tools::Rng& rng_;
  Palette pal_;
  bool king_ = false;
  // Switches the part methods to solid black and makes them skip inner details; set by Silhouette.
  bool silhouette_ = false;
  double R_ = 70, cx_ = 128, cy_ = 150, rx_ = 70, ry_ = 70;
  double eyeY_ = 0, eyeDx_ = 0, eyeR_ = 0, mouthY_ = 0;
  // The 96 body edge points in canvas coordinates, computed once and shared by every BodyPath
  // call.
  std::vector<Point> outline_;
};

}  // namespace

// Derives a look purely from id, type and rarity, without random numbers, so a species looks alike
// wherever it is drawn. Ids must start at 1, since a negative i would produce negative table
// indices. Ornaments depend on rarity, and the king's overrides come last so that they win over
// everything before.
DewletLook LookFor(const SpeciesInfo& s) {
  DewletLook l;
  l.id = s.id;
  l.type = s.type;
  l.rare = s.rare;
  const int i = s.id - 1;
  // (shape, ears) runs through a permutation of all 88 pairs, so ids 1..88 never share one.
  const int pair = (i * 37) % (kShapeCount * kEarCount);
  l.shape = pair % kShapeCount;
  l.ears = pair / kShapeCount;
  // 7 shares no factor with 10, so ten consecutive ids show all ten patterns; id 1 gives 3,
  // stripes.
  l.pattern = (i * 7 + 3) % kPatternCount;
  // Round eyes fill four of the ten places and lashes two, which makes them more common. Sparkle
  // eyes are absent, as they are kept for rarity 5 and up and for the king.
  static const int kEyeOrder[] = {kRoundEyes, kHappyEyes, kRoundEyes, kLashEyes, kSleepyEyes,
                                  kRoundEyes, kWinkEyes,  kBeadEyes, kRoundEyes, kLashEyes};
  // The i / 10 term shifts the order after every ten ids, so a pattern doesn't keep the same eyes:
  // ids 1 and 11 both have stripes, but round and happy eyes. Mouth and tail use the same device
  // with 7 and 5.
  l.eyes = kEyeOrder[(i * 3 + i / 10) % 10];
  l.mouth = (i * 3 + i / 7) % kMouthCount;
  l.tail = (i * 2 + i / 5) % kTailCount;
  // Rarer species carry more ornaments.
  if (s.rare >= 2) l.clip = 1 + (i * 3) % 5;
  l.gem = s.rare >= 3;
  // Rarity 3, 4 and 5 give 2, 4 and 6 sparkles; the cap matches the number of positions in
  // Sparkles.
  l.sparkles = s.rare >= 3 ? std::min(6, 2 * (s.rare - 2)) : 0;
  l.neckpiece = s.rare >= 4;
  l.glow = s.rare >= 4 || s.type == kLegend;
  if (s.rare >= 5) {
    // Wings and halo exclude each other: odd ids get wings, even ids a halo.
    if (i % 2 == 0) l.wings = true;
    else l.halo = true;
    l.eyes = kSparkleEyes;
  }
  // Cape, crown, collar and sceptre take the place of the usual extras, so ears, tail, clip, gem,
  // neckpiece, wings and halo are cleared to keep them from colliding.
  if (s.id == kKingDewlet) {
    l.shape = kRound;
    l.ears = kNoEars;
    l.pattern = kBelly;
    l.eyes = kSparkleEyes;
    l.mouth = kSmile;
    l.tail = kNoTail;
    l.clip = kNoClip;
    l.gem = false;
    l.neckpiece = false;
    l.wings = false;
    l.halo = false;
    l.glow = true;
    l.sparkles = 6;
  }
  return l;
}

// The plain colour of a type, without the shifts by id that MakePalette applies.
Rgba TypeColor(int type) { return Hsl(TypeHue(type), type == kLegend ? 0.9 : 0.78, 0.62); }

void DrawDewlet(cairo_t* cr, const DewletLook& look, tools::Rng& rng) {
  DewletPainter(cr, look, rng).Draw();
}

// The generator only satisfies the constructor. It affects the palette alone, which the silhouette
// never shows, so the shape depends on the look and nothing else.
void DrawDewletSilhouette(cairo_t* cr, const DewletLook& look, Rgba color) {
  tools::Rng rng(look.id);
  DewletPainter(cr, look, rng).Silhouette(color);
}

// Registers one 256 by 256 picture per species, the size the painter's fixed coordinates assume.
// Ids are padded to three digits, so 7 becomes Dewlet/Sprites/007.
void DewletArt::Add(PictureCatalogue& catalogue, const MasterContent& master) {
  for (const auto& s : master.species) {
    char path[64];
    std::snprintf(path, sizeof path, "Dewlet/Sprites/%03d", s.id);
    DewletLook look = LookFor(s);
    // The look is captured by value because the local variable ends with each pass of the loop,
    // while the painter needs a live object to refer to.
    catalogue.Add(path, 256, 256, [look](cairo_t* cr, tools::Rng& rng) { DrawDewlet(cr, look, rng); });
  }
}

}  // namespace artgen
