/*
 * Paints the help, tutorial, dialog and menu pictures and registers them by name. MenuArt::Add
 * walks small tables of names, labels, icons and colours and gives the catalogue a path, a pixel
 * size and a painter for each picture. The painters are the free functions above it, mostly
 * wrapped in lambdas that carry their own copies of what they need. Each painter lays out its
 * picture in fixed coordinates, so the size given in Add and the numbers in the painter have to
 * change together.
 */
#include "tools/artgen/MenuArt.h"

#include <cmath>
#include <string>
#include <vector>

#include "tools/artgen/DewletArt.h"
#include "tools/artgen/Paint.h"
#include "tools/artgen/Scenery.h"
#include "tools/artgen/Vignette.h"

namespace artgen {

namespace {

// One help topic, which yields one function button and one detail button per entry, all sharing
// its icon and colour.
struct Topic {
  const char* function;  // file name under Menus/Help/Function/
  const char* detail;    // folder/name under Menus/Help/Detail/
  const char* label;
  Icon icon;
  uint32_t color;
  // The position of an entry is the number at the end of its picture name, counted from 0: the
  // third sieve entry becomes "Sieve/sieve2". Reordering entries therefore moves labels to other
  // file names.
  std::vector<const char*> entries;
};

// The table is a function-local static, built on first use and never moved, so the pointers to its
// elements that MenuArt::Add captures stay valid.
const std::vector<Topic>& Topics() {
  static const std::vector<Topic> kTopics = {
      {"dewlet", "Dewlet/dewlet", "デューレット", Icon::Drop, 0xFF8FB0,
       {"デューレットのせかい", "デューレットについて"}},
      {"aquarium", "Aquarium/aquarium", "アクアリウム", Icon::Fish, 0x5AB8F0,
       {"アクアリウムのあそびかた", "デコレーション", "メニュー"}},
      {"search", "Search/search", "さがす", Icon::Magnifier, 0x7CCB68,
       {"さがすのあそびかた", "デューレットワンダーランド", "ボトル"}},
      {"sieve", "Sieve/sieve", "ふるい", Icon::Sieve, 0xFFA850,
       {"ふるいのあそびかた", "コンペイトウ", "そうさほうほう", "フレームのいろ"}},
      {"library", "Picturebook/library", "ずかん", Icon::Book, 0xB08CF0,
       {"ずかんのみかた", "とくちょう", "ヒント", "おきにいり"}},
  };
  return kTopics;
}

// Gives DrawButton an empty label and draws the text itself, to leave room for the icon on the
// left. The box of 292 by 92 at offset 4 leaves a margin of 4 in the 300 by 100 picture.
void FunctionButton(cairo_t* cr, const Topic& t) {
  ButtonStyle st;
  st.base = Hex(t.color);
  st.radius = 30;
  DrawButton(cr, 4, 4, 292, 92, "", st);
  DrawIcon(cr, t.icon, 54, 45, 46, Hex(0xFFFFFF));
  TextStyle ts;
  ts.size = 32;
  ts.outline = Shade(Hex(t.color), -0.28);
  ts.outlineWidth = 5;
  DrawText(cr, t.label, 176, 44, ts, 190);
}

void DetailButton(cairo_t* cr, const Topic& t, const char* label) {
  // Must match the size registered for the detail pictures in MenuArt::Add.
  const double w = 520, h = 96;
  cairo_new_path(cr);
  // The shadow is the card's own shape set 6 lower and painted first, so only a strip along the
  // bottom edge shows once the card covers it.
  RoundedRectPath(cr, 4, 10, w - 8, h - 14, 26);
  SetColor(cr, WithAlpha(Hex(0x5A3A50), 0.18));
  cairo_fill(cr);
  cairo_new_path(cr);
  RoundedRectPath(cr, 4, 4, w - 8, h - 14, 26);
  FillKeep(cr, Hex(0xFFFDF8));
  StrokeKeep(cr, Hex(t.color), 5);
  // FillKeep leaves its path in place so that StrokeKeep can outline the same shape. Clearing the
  // path here keeps the card outline out of what is drawn next.
  cairo_new_path(cr);
  FillCircle(cr, 48, 41, 28, Hex(t.color));
  DrawIcon(cr, t.icon, 48, 41, 34, Hex(0xFFFFFF));
  TextStyle ts;
  ts.size = 30;
  ts.fill = Hex(0x5A4A5A);
  DrawText(cr, label, 270, 41, ts, 360);
  DrawIcon(cr, Icon::ArrowRight, w - 40, 41, 30, Hex(t.color));
}

void WonderlandHelp(cairo_t* cr, tools::Rng& rng) {
  const double w = 640, h = 400;
  // The clip trims the scenery to the rounded card. It lasts until the restore; without that, the
  // spots and the caption would be clipped too.
  cairo_save(cr);
  cairo_new_path(cr);
  RoundedRectPath(cr, 6, 6, w - 12, h - 12, 30);
  cairo_clip(cr);
  DrawScenery(cr, Scene::Wonderland, w, h, rng);
  cairo_restore(cr);
  const Point spots[5] = {{100, 300}, {220, 230}, {340, 290}, {460, 220}, {560, 140}};
  for (int i = 0; i < 5; ++i) {
    // cairo_arc draws a line from the current point to the start of the arc when there is one, so
    // the path is cleared before each circle.
    cairo_new_path(cr);
    cairo_arc(cr, spots[i].x, spots[i].y, 34, 0, 2 * kPi);
    FillKeep(cr, i == 4 ? Hex(0xFFD84A) : Hex(0xFFFFFF));
    StrokeKeep(cr, Hex(0xC070C0), 5);
    cairo_new_path(cr);
    TextStyle t;
    t.size = 34;
    t.fill = Hex(0xA050A0);
    DrawText(cr, std::to_string(i + 1), spots[i].x, spots[i].y, t);
    // Spots 3 and 4 carry a lock. The fifth, filled in gold, gets the crown drawn after the loop,
    // 46 above its centre.
    if (i >= 2 && i < 4) DrawIcon(cr, Icon::Lock, spots[i].x + 24, spots[i].y - 24, 30, Hex(0x8A7A9A));
  }
  DrawIcon(cr, Icon::Crown, 560, 94, 44, Hex(0xF0B020));
  TextStyle t;
  t.size = 26;
  t.fill = Hex(0xFFFFFF);
  t.outline = Hex(0xA050A0);
  t.outlineWidth = 6;
  DrawText(cr, "スポットがひとつずつひらくよ", w / 2, 50, t, w - 60);
}

// Draws the four menu buttons for 1 and the two volume sliders for any other value.
void MenuHelpPicture(cairo_t* cr, int which) {
  const double w = 400, h = 300;
  DrawPanel(cr, 6, 6, w - 12, h - 12, 30, Hex(0x5AB8F0));
  if (which == 1) {
    // Labels and icons are paired by index, so both arrays need the same order.
    const char* labels[4] = {"おんりょう", "ヘルプ", "クレジット", "りようきやく"};
    const Icon icons[4] = {Icon::Speaker, Icon::Question, Icon::Info, Icon::Document};
    for (int i = 0; i < 4; ++i) {
      ButtonStyle st;
      st.base = Hsl(200 + i * 30, 0.7, 0.62);
      st.radius = 18;
      // The remainder picks the column and the quotient the row. For i = 3 the button starts at
      // (210, 160), and its icon at x = 285 sits on the button's middle, 210 + 75.
      DrawButton(cr, 40 + (i % 2) * 170, 50 + (i / 2) * 110, 150, 90, "", st);
      DrawIcon(cr, icons[i], 115 + (i % 2) * 170, 80 + (i / 2) * 110, 34, Hex(0xFFFFFF));
      TextStyle t;
      t.size = 20;
      DrawText(cr, labels[i], 115 + (i % 2) * 170, 116 + (i / 2) * 110, t, 130);
    }
  } else {
    TextStyle t;
    t.size = 28;
    t.fill = Hex(0x5A4A5A);
    DrawText(cr, "おんりょう", w / 2, 50, t);
    for (int i = 0; i < 2; ++i) {
      double y = 120 + i * 80;
      DrawIcon(cr, i == 0 ? Icon::Note : Icon::Speaker, 60, y, 40, Hex(0x5AB8F0));
      cairo_new_path(cr);
      RoundedRectPath(cr, 100, y - 10, 250, 20, 10);
      FillKeep(cr, Hex(0xDDE8F0));
      cairo_new_path(cr);
      // The filled part and the knob go together: the bar starts at 100, so a width of 180 ends at
      // 280 and one of 120 at 220, which are the knob centres below. Change a width and its knob
      // positions together.
      RoundedRectPath(cr, 100, y - 10, i == 0 ? 180 : 120, 20, 10);
      FillKeep(cr, Hex(0x5AB8F0));
      cairo_new_path(cr);
      FillCircle(cr, i == 0 ? 280 : 220, y, 18, Hex(0xFFFFFF));
      cairo_new_path(cr);
      cairo_arc(cr, i == 0 ? 280 : 220, y, 18, 0, 2 * kPi);
      StrokeKeep(cr, Hex(0x5AB8F0), 4);
      cairo_new_path(cr);
    }
  }
}

// One page of a tutorial: an illustration above a caption line.
void TutorialPage(cairo_t* cr, const std::string& set, int page, tools::Rng& rng) {
  // Pages count from 1 and index the caption arrays as page - 1, so page must not exceed the
  // number of captions in its set. In each set the last page is the plain else branch, and a set
  // name that matches none of the first three draws the Library pages.
  const double w = 640, h = 400;
  if (set == "Home") {
    const char* cap[] = {"おきにいりのデューレットがおよぐよ", "タッチするとおしゃべりするよ",
                         "なかまがふえるとかざりがふえるよ"};
    PageCard(cr, w, h, Hex(0x5AB8F0), cap[page - 1]);
    // The clip is set in page coordinates before the origin moves to the window's corner, so the
    // scenery can draw from (0, 0) in its own 580 by 270 box. The restore undoes both.
    cairo_save(cr);
    cairo_new_path(cr);
    RoundedRectPath(cr, 30, 24, w - 60, 270, 22);
    cairo_clip(cr);
    cairo_translate(cr, 30, 24);
    DrawScenery(cr, Scene::Aquarium, w - 60, 270, rng);
    cairo_restore(cr);
    if (page == 1) {
      MiniDewlet(cr, 2, 170, 150, 120, rng);
      MiniDewlet(cr, 6, 320, 120, 110, rng);
      MiniDewlet(cr, 11, 470, 160, 120, rng);
    } else if (page == 2) {
      MiniDewlet(cr, 14, 230, 170, 160, rng);
      DrawIcon(cr, Icon::Hand, 290, 230, 60, Hex(0xFFE0C8));
      cairo_new_path(cr);
      RoundedRectPath(cr, 330, 60, 240, 90, 40);
      FillKeep(cr, Hex(0xFFFFFF));
      StrokeKeep(cr, Hex(0x7A5A6A), 4);
      cairo_new_path(cr);
      TextStyle t;
      t.size = 28;
      t.fill = Hex(0x5A4A5A);
      DrawText(cr, "こんにちは!", 450, 104, t);
    } else {
      DrawIcon(cr, Icon::Castle, 200, 200, 120, Hex(0xF4C8D8));
      DrawIcon(cr, Icon::Shell, 420, 250, 60, Hex(0xFFC8A8));
      DrawIcon(cr, Icon::Gift, 480, 130, 70, Hex(0xFF8FB0));
      DrawIcon(cr, Icon::Sparkles, 320, 110, 80, Hex(0xFFE060));
    }
  } else if (set == "Search") {
    const char* cap[] = {"ステージをえらぼう", "スポットをえらんでふるいへ", "5しゅるいあつめるとくもがはれるよ"};
    PageCard(cr, w, h, Hex(0x7CCB68), cap[page - 1]);
    if (page == 1) {
      for (int s = 0; s < 3; ++s) {
        cairo_save(cr);
        cairo_new_path(cr);
        RoundedRectPath(cr, 40 + s * 190, 60, 170, 190, 22);
        // cairo_clip_preserve keeps the rectangle as the current path, so it is dropped before the
        // scenery is drawn.
        cairo_clip_preserve(cr);
        cairo_new_path(cr);
        cairo_translate(cr, 40 + s * 190, 60);
        DrawScenery(cr, StageScene(s + 1), 170, 190, rng);
        cairo_restore(cr);
        cairo_new_path(cr);
        // The frame is laid out again after the restore. Stroked inside the clip, only the inner
        // half of its width of 6 would show.
        RoundedRectPath(cr, 40 + s * 190, 60, 170, 190, 22);
        StrokeKeep(cr, Hex(0xFFFFFF), 6);
        cairo_new_path(cr);
      }
      DrawIcon(cr, Icon::Hand, 330, 240, 64, Hex(0xFFE0C8));
    } else if (page == 2) {
      for (int i = 0; i < 4; ++i) {
        // Even spots sit at y = 180 and odd ones at 110, which gives a zigzag with a step of 130.
        double x = 120 + i * 130, y = 150 + (i % 2 ? -40 : 30);
        cairo_new_path(cr);
        cairo_arc(cr, x, y, 40, 0, 2 * kPi);
        FillKeep(cr, Hex(0xFFFFFF));
        StrokeKeep(cr, Hex(0x7CCB68), 6);
        cairo_new_path(cr);
        DrawIcon(cr, Icon::Magnifier, x, y, 40, Hex(0x7CCB68));
      }
      MiniSieve(cr, 560, 250, 50, rng);
    } else {
      DrawIcon(cr, Icon::Cloud, 230, 150, 200, Hex(0xFFFFFF));
      DrawIcon(cr, Icon::ArrowRight, 380, 150, 60, Hex(0x7CCB68));
      // Five, to agree with the caption, which promises that five kinds clear the cloud. They fill
      // rows of three: i = 4 lands at (500, 190).
      for (int i = 0; i < 5; ++i) MiniDewlet(cr, 1 + i * 3, 440 + (i % 3) * 60, 110 + (i / 3) * 80, 70, rng);
    }
  } else if (set == "InGame") {
    const char* cap[] = {"スマホをかたむけてコンペイトウをうごかそう", "コンペイトウがきえるとデューレットがみつかるよ",
                         "ふちでゆらしすぎるとにげちゃうよ", "じかんは30びょう!"};
    PageCard(cr, w, h, Hex(0xFFA850), cap[page - 1]);
    if (page == 1) {
      MiniPhone(cr, 170, 150, 190, -18);
      DrawIcon(cr, Icon::ArrowRight, 290, 150, 60, Hex(0xFFA850));
      MiniSieve(cr, 450, 150, 120, rng);
    } else if (page == 2) {
      MiniSieve(cr, 320, 150, 130, rng, false);
      MiniDewlet(cr, 9, 320, 150, 120, rng);
      for (int i = 0; i < 6; ++i) {
        // Six candies 60 degrees apart on a circle of radius 80 around the sieve's centre. For i =
        // 1 that is about (360, 219).
        double a = i * kPi / 3;
        MiniCandy(cr, 320 + std::cos(a) * 80, 150 + std::sin(a) * 80, 14, Hsl(265, 0.55, 0.86));
      }
      DrawIcon(cr, Icon::Sparkles, 420, 80, 60, Hex(0xFFD84A));
    } else if (page == 3) {
      MiniSieve(cr, 260, 150, 120, rng);
      MiniDewlet(cr, 21, 480, 210, 90, rng);
      DrawIcon(cr, Icon::ArrowRight, 400, 170, 60, Hex(0xE0506A));
      TextStyle t;
      t.size = 36;
      t.fill = Hex(0xE0506A);
      DrawText(cr, "!", 520, 130, t);
    } else {
      cairo_save(cr);
      // The clock face is drawn around (90, 90) in a space scaled by 1.2, so its centre lands at
      // 200 + 108 = 308 and 60 + 108 = 168. The "30" is drawn at that point after the restore, at
      // its unscaled size.
      cairo_translate(cr, 200, 60);
      cairo_scale(cr, 1.2, 1.2);
      FillCircle(cr, 90, 90, 74, Hex(0xFF8FAF));
      FillCircle(cr, 90, 90, 60, Hex(0xFFFDF8));
      cairo_restore(cr);
      TextStyle t;
      t.size = 72;
      t.fill = Hex(0xF07A9C);
      DrawText(cr, "30", 308, 168, t);
    }
  } else {  // Library
    const char* cap[] = {"あつめたデューレットがならぶよ", "たくさんあつめるとせつめいがふえるよ",
                         "ハートで3ひきまでおきにいり"};
    PageCard(cr, w, h, Hex(0xB08CF0), cap[page - 1]);
    if (page == 1) {
      for (int i = 0; i < 8; ++i) {
        // Four tiles to a row, with x and y at the tile's centre: i = 7 gives (540, 220).
        double x = 90 + (i % 4) * 150, y = 90 + (i / 4) * 130;
        cairo_new_path(cr);
        RoundedRectPath(cr, x - 55, y - 55, 110, 110, 16);
        FillKeep(cr, Hex(0xFFFFFF));
        StrokeKeep(cr, Hex(0xB08CF0), 4);
        cairo_new_path(cr);
        // The third and sixth tiles show a silhouette instead of a painted dewlet, for species 6
        // and 9.
        if (i % 3 == 2) {
          // Has to be a copy: Species returns a reference into the temporary MasterContent, which
          // is destroyed at the end of this statement.
          SpeciesInfo s = BuiltInMasterContent().Species(4 + i);
          cairo_save(cr);
          // Scaling by 90/256 brings a 256-unit drawing down to 90, and the shift by 45 centres it
          // on the tile.
          cairo_translate(cr, x - 45, y - 45);
          cairo_scale(cr, 90 / 256.0, 90 / 256.0);
          DrawDewletSilhouette(cr, LookFor(s), Hex(0x4A3A66, 0.7));
          cairo_restore(cr);
        } else {
          MiniDewlet(cr, 4 + i, x, y, 96, rng);
        }
      }
    } else if (page == 2) {
      MiniDewlet(cr, 30, 170, 150, 170, rng);
      // The first box is white and open; the other two are tinted and get a lock at their middle,
      // since 85 is the top at 60 plus half the height of 50.
      for (int i = 0; i < 3; ++i) {
        cairo_new_path(cr);
        RoundedRectPath(cr, 290, 60 + i * 64, 300, 50, 14);
        FillKeep(cr, i == 0 ? Hex(0xFFFFFF) : Hex(0xE4DAF4));
        StrokeKeep(cr, Hex(0xB08CF0), 3);
        cairo_new_path(cr);
        if (i > 0) DrawIcon(cr, Icon::Lock, 440, 85 + i * 64, 30, Hex(0x9A8AB0));
      }
    } else {
      // Three dewlets with a heart each, the number of favourites the caption allows.
      for (int i = 0; i < 3; ++i) {
        MiniDewlet(cr, 12 + i * 7, 150 + i * 170, 150, 130, rng);
        DrawIcon(cr, Icon::Heart, 200 + i * 170, 90, 44, Hex(0xFF5C8A));
      }
    }
  }
}

// Help pages that are not one of the scene tutorials.
void HelpPage(cairo_t* cr, const std::string& which, tools::Rng& rng) {
  // A name that matches neither of the first two tests draws the frame colour page, so a misspelt
  // name gives that picture and no error.
  const double w = 640, h = 400;
  if (which == "search_bottle") {
    PageCard(cr, w, h, Hex(0x7CCB68), "ボトルがふわふわただようよ");
    for (int i = 0; i < 5; ++i)
      DrawIcon(cr, Icon::Bottle, 110 + i * 105, 170 - (i % 2) * 50, 80,
               Hsl(160 + i * 30, 0.5, 0.65));
    for (int i = 0; i < 8; ++i) {
      // Initializers in one declaration run from left to right, so x, y and r take successive
      // random values in a fixed order. Passed as arguments of a single call, their order would be
      // unspecified.
      double x = rng.Range(60, w - 60), y = rng.Range(60, 280), r = rng.Range(5, 12);
      cairo_new_path(cr);
      cairo_arc(cr, x, y, r, 0, 2 * kPi);
      StrokeKeep(cr, Hex(0x9AD4FF), 3);
      cairo_new_path(cr);
    }
  } else if (which == "sieve_confetti") {
    PageCard(cr, w, h, Hex(0xFFA850), "コンペイトウのしゅるい");
    const char* labels[3] = {"ふつう", "ステージ", "デューレット"};
    // Paired with the labels by index. The last colour is also used for the ring of candies on
    // page 2 of the InGame tutorial, so change both together.
    const Rgba colors[3] = {Hsl(340, 0.85, 0.8), Hsl(28, 0.95, 0.68), Hsl(265, 0.55, 0.86)};
    for (int i = 0; i < 3; ++i) {
      double x = 130 + i * 190;
      MiniCandy(cr, x, 140, 56, colors[i]);
      if (i == 2) Sparkle(cr, x + 30, 110, 14, Hex(0xFFFFFF));
      TextStyle t;
      t.size = 28;
      t.fill = Hex(0x5A4A5A);
      DrawText(cr, labels[i], x, 240, t, 170);
    }
  } else {  // sieve_description: the frame colours by rarity
    PageCard(cr, w, h, Hex(0xFFA850), "めずらしいほどフレームがかわるよ");
    // Frame colour and star count both follow the position i. They are not read from the rarity of
    // the species shown.
    const Rgba colors[4] = {Hex(0x9AB0C8), Hex(0xD8B46A), Hex(0xFFC820), Hsl(300, 0.8, 0.7)};
    const char* stars[4] = {"★", "★★", "★★★", "★★★★"};
    for (int i = 0; i < 4; ++i) {
      double x = 100 + i * 146;
      cairo_new_path(cr);
      RoundedRectPath(cr, x - 56, 80, 112, 112, 20);
      FillKeep(cr, Hex(0xFFFFFF));
      StrokeKeep(cr, colors[i], 10);
      cairo_new_path(cr);
      MiniDewlet(cr, 1 + i * 12, x, 136, 90, rng);
      TextStyle t;
      t.size = 24;
      t.fill = Hex(0xF0A020);
      DrawText(cr, stars[i], x, 232, t, 130);
    }
  }
}

// Mirrors its layout around the middle at x = 120: the icon goes 80 to one side and the label 15
// to the other, depending on iconLeft.
void TutorialButton(cairo_t* cr, const std::string& label, Rgba color, Icon icon, bool iconLeft) {
  ButtonStyle st;
  st.base = color;
  DrawButton(cr, 4, 4, 232, 88, "", st);
  DrawIcon(cr, icon, iconLeft ? 40 : 200, 42, 30, Hex(0xFFFFFF));
  TextStyle t;
  t.size = 32;
  t.outline = Shade(color, -0.28);
  t.outlineWidth = 5;
  DrawText(cr, label, iconLeft ? 135 : 105, 42, t, 140);
}

// Insets the panel by 6 on each side, so one painter serves both dialog sizes. Callers pass the
// size they register.
void DialogPanel(cairo_t* cr, double w, double h) { DrawPanel(cr, 6, 6, w - 12, h - 12, 40, Hex(0xFF9EB5)); }

// Unlike the other buttons here, it has no icon, so DrawButton places the label itself.
void LabelButton(cairo_t* cr, const std::string& label, Rgba color) {
  ButtonStyle st;
  st.base = color;
  DrawButton(cr, 4, 4, 272, 96, label, st);
}

// Icon above label, both at x = 120, the middle of the 240-wide picture. The outline is derived
// from the base colour, so one colour argument sets the whole look.
void MenuButton(cairo_t* cr, Icon icon, const std::string& label, Rgba color) {
  ButtonStyle st;
  st.base = color;
  st.radius = 28;
  DrawButton(cr, 4, 4, 232, 192, "", st);
  DrawIcon(cr, icon, 120, 76, 80, Hex(0xFFFFFF));
  TextStyle t;
  t.size = 30;
  t.outline = Shade(color, -0.28);
  t.outlineWidth = 5;
  DrawText(cr, label, 120, 150, t, 200);
}

}  // namespace

void MenuArt::Add(PictureCatalogue& c) {
  for (const auto& topic : Topics()) {
    // Points into the static table, not at a local copy, so the lambdas can capture it and still
    // be used after Add returns.
    const Topic* t = &topic;
    c.Add(std::string("Menus/Help/Function/") + t->function, 300, 100,
          [t](cairo_t* cr, tools::Rng&) { FunctionButton(cr, *t); });
    for (size_t e = 0; e < t->entries.size(); ++e) {
      const char* label = t->entries[e];
      c.Add(std::string("Menus/Help/Detail/") + t->detail + std::to_string(e), 520, 96,
            [t, label](cairo_t* cr, tools::Rng&) { DetailButton(cr, *t, label); });
    }
  }
  // Passed without a lambda, as its parameters are already those of a painter.
  c.Add("Menus/Help/Images/search_wonderland", 640, 400, WonderlandHelp);
  c.Add("Menus/Help/Images/aquarium_menu_1", 400, 300, [](cairo_t* cr, tools::Rng&) { MenuHelpPicture(cr, 1); });
  c.Add("Menus/Help/Images/aquarium_menu_2", 400, 300, [](cairo_t* cr, tools::Rng&) { MenuHelpPicture(cr, 2); });
  // The page count must equal the number of captions for that set in TutorialPage, which indexes
  // its array without a check.
  struct Set {
    const char* name;
    int pages;
  };
  for (const Set s : {Set{"Home", 3}, Set{"Search", 3}, Set{"InGame", 4}, Set{"Library", 3}})
    for (int p = 1; p <= s.pages; ++p) {
      // Each lambda captures its own copy of the name and page number, because these variables end
      // with the loop pass.
      std::string set = s.name;
      c.Add("Tutorials/" + set + "/page" + std::to_string(p), 640, 400,
            [set, p](cairo_t* cr, tools::Rng& rng) { TutorialPage(cr, set, p, rng); });
    }
  for (const char* page : {"search_bottle", "sieve_confetti", "sieve_description"}) {
    // These names double as the keys HelpPage compares against, so renaming a picture means
    // changing the test there too.
    std::string which = page;
    c.Add("Tutorials/Help/" + which, 640, 400, [which](cairo_t* cr, tools::Rng& rng) { HelpPage(cr, which, rng); });
  }
  c.Add("Tutorials/Buttons/next", 240, 100, [](cairo_t* cr, tools::Rng&) {
    TutorialButton(cr, "つぎへ", Hex(0xFF8FB0), Icon::ArrowRight, false);
  });
  c.Add("Tutorials/Buttons/last", 240, 100, [](cairo_t* cr, tools::Rng&) {
    TutorialButton(cr, "とじる", Hex(0x7CCB68), Icon::Check, false);
  });
  c.Add("Tutorials/Buttons/prev", 240, 100, [](cairo_t* cr, tools::Rng&) {
    TutorialButton(cr, "もどる", Hex(0x9AB0C8), Icon::ArrowLeft, true);
  });
  // The size appears twice, once for the catalogue and once for the painter, and the two must
  // agree.
  c.Add("Common/Dialog/panel", 720, 480, [](cairo_t* cr, tools::Rng&) { DialogPanel(cr, 720, 480); });
  c.Add("Common/Dialog/panel_small", 520, 320, [](cairo_t* cr, tools::Rng&) { DialogPanel(cr, 520, 320); });
  struct Lbl {
    const char* name;
    const char* label;
    uint32_t color;
  };
  for (const Lbl l : {Lbl{"ok", "OK", 0xFF8FB0}, Lbl{"cancel", "キャンセル", 0x9AB0C8}, Lbl{"yes", "はい", 0xFF8FB0},
                      Lbl{"no", "いいえ", 0x9AB0C8}, Lbl{"decide", "けってい", 0x7CCB68}}) {
    // Label and colour are unpacked from the row so that the lambda can capture them by value; the
    // row itself is gone after this pass.
    std::string label = l.label;
    Rgba color = Hex(l.color);
    c.Add(std::string("Common/Buttons/") + l.name, 280, 104,
          [label, color](cairo_t* cr, tools::Rng&) { LabelButton(cr, label, color); });
  }
  c.Add("Common/Buttons/close", 100, 100,
        [](cairo_t* cr, tools::Rng&) { DrawIconButton(cr, 50, 47, 42, Icon::Cross, Hex(0xFF7F9A)); });
  c.Add("Menus/Buttons/menu", 120, 120,
        [](cairo_t* cr, tools::Rng&) { DrawIconButton(cr, 60, 56, 50, Icon::Menu, Hex(0xFF9EB5)); });
  struct Mb {
    const char* name;
    Icon icon;
    const char* label;
    uint32_t color;
  };
  for (const Mb m : {Mb{"volume", Icon::Speaker, "おんりょう", 0x5AB8F0}, Mb{"help", Icon::Question, "ヘルプ", 0x7CCB68},
                     Mb{"credit", Icon::Info, "クレジット", 0xFFA850}, Mb{"terms", Icon::Document, "りようきやく", 0xB08CF0},
                     Mb{"display", Icon::Gear, "がめん", 0xFF8FB0}, Mb{"transfer", Icon::Phone, "ひきつぎ", 0x5AC8B0}}) {
    // The same unpacking as for the dialog buttons, with the icon added.
    Icon icon = m.icon;
    std::string label = m.label;
    Rgba color = Hex(m.color);
    c.Add(std::string("Menus/Buttons/") + m.name, 240, 200,
          [icon, label, color](cairo_t* cr, tools::Rng&) { MenuButton(cr, icon, label, color); });
  }
  c.Add("Menus/UI/slider_background", 400, 40, [](cairo_t* cr, tools::Rng&) {
    cairo_new_path(cr);
    RoundedRectPath(cr, 4, 8, 392, 24, 12);
    FillKeep(cr, Hex(0xE4ECF4));
    StrokeKeep(cr, Hex(0xB8C8D8), 3);
  });
  c.Add("Menus/UI/slider_fill", 400, 40, [](cairo_t* cr, tools::Rng&) {
    cairo_new_path(cr);
    // The same rectangle as in slider_background, so the fill covers the track exactly when the
    // two pictures are stacked. The gradient runs from 8 to 32, the top and bottom of that bar.
    RoundedRectPath(cr, 4, 8, 392, 24, 12);
    FillVertical(cr, 8, 32, Hex(0x9AD8FF), Hex(0x4FA8E8));
  });
  c.Add("Menus/UI/slider_handle", 64, 64, [](cairo_t* cr, tools::Rng&) {
    // The shadow is painted first and 3 lower than the knob, so only its lower rim stays visible.
    FillCircle(cr, 32, 34, 26, WithAlpha(Hex(0x3A5A7A), 0.25));
    cairo_new_path(cr);
    cairo_arc(cr, 32, 31, 26, 0, 2 * kPi);
    FillKeep(cr, Hex(0xFFFFFF));
    StrokeKeep(cr, Hex(0x4FA8E8), 5);
    cairo_new_path(cr);
    DrawIcon(cr, Icon::Drop, 32, 31, 24, Hex(0x7CC4F0));
  });
  // Both volume icons use the same symbols and colour as the sliders in MenuHelpPicture, so the
  // help picture stays true only if they change together.
  c.Add("Menus/UI/bgm_icon", 96, 96, [](cairo_t* cr, tools::Rng&) { DrawIcon(cr, Icon::Note, 48, 48, 80, Hex(0x5AB8F0)); });
  c.Add("Menus/UI/se_icon", 96, 96, [](cairo_t* cr, tools::Rng&) { DrawIcon(cr, Icon::Speaker, 48, 48, 80, Hex(0x5AB8F0)); });
}

}  // namespace artgen
