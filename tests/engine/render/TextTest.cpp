/*
 * Checks text from font lookup through layout to pixels. Font finds and opens a face, Measure
 * returns a layout of lines with positions and sizes, and Render adds a texture and keeps the
 * result in a cache. Draw puts the tinted text inside a box on the screen. Tests that count cache
 * activity or lay out text make their own TextRenderer, so the shared one cannot affect their
 * numbers.
 */
#include <gtest/gtest.h>

#include <string>

#include "RenderTestFixture.h"
#include "engine/core/Debug.h"
#include "engine/render/Font.h"
#include "engine/render/TextRenderer.h"

namespace engine::test {
namespace {

// Counts pixels with any alpha at all, including the faint ones on glyph edges, so it tells real
// glyphs from an empty texture.
int CoveredPixels(const Texture& t) {
  int n = 0;
  for (int y = 0; y < t.height(); ++y)
    for (int x = 0; x < t.width(); ++x) n += t.AlphaAt(x, y) > 0 ? 1 : 0;
  return n;
}

// Code points of a UTF-8 string (valid input only).
std::u32string Decode(const std::string& s) {
  // The lead byte gives the sequence length and its own low bits, and each following byte adds six
  // more. For E3 81 93: 0x3, then 0x3 << 6 | 0x01 = 0xC1, then 0xC1 << 6 | 0x13 = 0x3053.
  std::u32string out;
  for (size_t i = 0; i < s.size();) {
    // Made unsigned first, because a signed char above 0x7F would be negative and pass the `<
    // 0x80` test.
    auto b = static_cast<unsigned char>(s[i]);
    int len = b < 0x80 ? 1 : b < 0xE0 ? 2 : b < 0xF0 ? 3 : 4;
    char32_t c = len == 1 ? b : b & (0xFF >> (len + 1));
    for (int k = 1; k < len; ++k) c = (c << 6) | (static_cast<unsigned char>(s[i + k]) & 0x3F);
    out += c;
    i += static_cast<size_t>(len);
  }
  return out;
}

TEST(Text, JapaneseRendersWithTheJapaneseFont) {
  // Started before the font lookup, so a fallback warning from it would be counted at the end.
  LogCapture log;
  const std::string hello = "こんにちは、デューレット";
  FontFace face = Font::FindFace(Font::kDefaultFamily);
  EXPECT_EQ(face.family, "Noto Sans CJK JP");
  auto font = Font::Open(face, 32);
  ASSERT_TRUE(font);
  // Tested one code point at a time, so a failure names the missing character.
  for (char32_t c : Decode(hello)) EXPECT_TRUE(font->HasGlyph(c)) << static_cast<uint32_t>(c);

  TextStyle style;
  style.size = 32;
  auto img = TextRenderer::Shared().Render(hello, style);
  ASSERT_TRUE(img->texture);
  EXPECT_EQ(img->layout.lines.size(), 1u);
  // The lower bound allows 24 pixels per glyph at size 32, leaving slack for the exact advance
  // widths.
  EXPECT_GT(img->texture->width(), 12 * 24);  // twelve full-width glyphs
  EXPECT_GT(CoveredPixels(*img->texture), 1000);
  EXPECT_EQ(log.Count(LogLevel::Warning), 0);
}

TEST(Text, CacheRasterisesOnlyWhenPixelsChange) {
  TextRenderer tr;
  TextStyle style;
  style.size = 20;
  auto first = tr.Render("残り時間 30", style);
  EXPECT_EQ(tr.rasterizations(), 1u);
  // Compares the returned pointers: a hit gives back the same object, not an equal copy.
  EXPECT_EQ(tr.Render("残り時間 30", style), first);
  style.color = Color(1, 0, 0, 0.5f);  // colour is a tint, not pixels
  EXPECT_EQ(tr.Render("残り時間 30", style), first);
  EXPECT_EQ(tr.rasterizations(), 1u);
  EXPECT_EQ(tr.cacheHits(), 2u);

  struct Change {
    const char* what;
    void (*apply)(TextStyle&);
  };
  const Change changes[] = {{"size", [](TextStyle& s) { s.size = 21; }},
                            {"bold", [](TextStyle& s) { s.bold = true; }},
                            {"alignment", [](TextStyle& s) { s.alignment = TextAlignment::Right; }},
                            {"wrap", [](TextStyle& s) { s.wrapWidth = 50; }},
                            {"spacing", [](TextStyle& s) { s.lineSpacing = 1.5f; }}};
  uint64_t before = tr.rasterizations();
  for (const Change& c : changes) {
    // Works on a copy, so one property differs from the cached style at a time and each must be
    // part of the cache key by itself.
    TextStyle s = style;
    c.apply(s);
    EXPECT_NE(tr.Render("残り時間 30", s), first) << c.what;
    // Expects exactly one new rasterisation per change; `before` moves along with the counter.
    EXPECT_EQ(tr.rasterizations(), ++before) << c.what;
  }
  tr.Render("残り時間 29", style);
  EXPECT_EQ(tr.rasterizations(), ++before);

  // A small budget drops the least recently used texts, never the newest.
  tr.SetCacheCapacity(1);
  // The survivor is the text ending in 29, rendered last. The one ending in 30 was dropped, so
  // asking for it again has to rasterise.
  EXPECT_EQ(tr.cacheEntries(), 1u);
  tr.Render("残り時間 30", style);
  EXPECT_EQ(tr.rasterizations(), ++before);
}

TEST(Text, WrapsAtSpacesBetweenJapaneseCharactersAndKeepsClosingMarksOffLineStarts) {
  TextRenderer tr;
  TextStyle style;
  style.size = 24;
  style.wrapWidth = 24 * 5 + 4;  // about five full-width characters
  // The comma is the sixth character, just where a plain cut after five would start the second
  // line.
  TextLayout ja = tr.Measure("あいうえお、かきくけこさしすせそ。", style);
  ASSERT_GE(ja.lines.size(), 3u);
  for (const auto& l : ja.lines) {
    EXPECT_LE(l.width, style.wrapWidth) << l.text;
    // rfind with position 0 can match only at the start: it returns 0 when the line begins with
    // the mark and npos otherwise.
    EXPECT_NE(l.text.rfind("、", 0), 0u) << l.text;
    EXPECT_NE(l.text.rfind("。", 0), 0u) << l.text;
  }

  style.wrapWidth = 120;
  TextLayout en = tr.Measure("tilt the sieve to find them all", style);
  ASSERT_GE(en.lines.size(), 2u);
  for (const auto& l : en.lines) {
    EXPECT_LE(l.width, 120) << l.text;
    // The space at a break belongs to neither line, so it cannot shift aligned text.
    EXPECT_NE(l.text.front(), ' ');
    EXPECT_NE(l.text.back(), ' ');
  }
  // A word longer than the width is cut rather than overflowing.
  TextLayout cut = tr.Measure("Supercalifragilisticexpialidocious", style);
  EXPECT_GE(cut.lines.size(), 2u);
  for (const auto& l : cut.lines) EXPECT_LE(l.width, 120);
}

TEST(Text, LineBreaksSpacingAndAlignment) {
  TextRenderer tr;
  TextStyle style;
  style.size = 24;
  TextLayout one = tr.Measure("a\nbbbbbb\n", style);
  ASSERT_EQ(one.lines.size(), 3u);  // a trailing break opens an empty line
  EXPECT_EQ(one.lines[2].text, "");
  // Each line but the last adds a full pitch, and the last adds only the font height.
  EXPECT_EQ(one.height, one.fontHeight + 2 * one.linePitch);
  style.lineSpacing = 2.0f;
  TextLayout two = tr.Measure("a\nbbbbbb\n", style);
  EXPECT_NEAR(two.linePitch, 2 * one.linePitch, 1);
  style.alignment = TextAlignment::Right;
  // Without the trailing break there are two lines. The longer one sets the width and so starts at
  // 0, while the shorter is pushed right by the difference.
  TextLayout right = tr.Measure("a\nbbbbbb", style);
  EXPECT_EQ(right.lines[1].x, 0);
  EXPECT_EQ(right.lines[0].x, right.width - right.lines[0].width);
  style.alignment = TextAlignment::Center;
  TextLayout mid = tr.Measure("a\nbbbbbb", style);
  // Halving an odd number of spare pixels may round either way, hence the tolerance.
  EXPECT_NEAR(mid.lines[0].x, (mid.width - mid.lines[0].width) / 2, 1);
  EXPECT_TRUE(tr.Measure("", style).lines.empty());
  // Render still returns an object for empty text, so callers must check its texture before
  // drawing.
  EXPECT_FALSE(tr.Render("", style)->texture);
}

TEST(Text, BrokenUtf8ShowsReplacementCharacters) {
  TextRenderer tr;
  TextStyle style;
  // The cut-off sequence E3 81 counts as one error, FF as another, and C0 and AF as one each: four
  // replacement characters.
  const std::string broken = std::string("ok\xE3\x81") + "\xFF" + "\xC0\xAF";
  auto img = tr.Render(broken, style);
  ASSERT_TRUE(img->texture);
  ASSERT_EQ(img->layout.lines.size(), 1u);
  // Decode needs valid input, which holds here because the layout stores the repaired text.
  EXPECT_EQ(Decode(img->layout.lines[0].text), U"ok\uFFFD\uFFFD\uFFFD\uFFFD");
}

TEST(Text, MissingFamilyFallsBackWithAWarning) {
  LogCapture log;
  FontFace face = Font::FindFace("No Such Family Dewlets");
  // The lookup still yields a usable file, so a wrong family name costs the look of the text but
  // not the text itself.
  EXPECT_FALSE(face.path.empty());
  EXPECT_EQ(log.Count(LogLevel::Warning, "No Such Family Dewlets"), 1);
}

TEST_F(RenderTest, DrawnTextIsTintedInsideItsBox) {
  TextStyle style;
  style.size = 40;
  style.color = Color::FromBytes(255, 0, 0);
  style.alignment = TextAlignment::Center;
  renderer().Clear(Color::black());
  TextRenderer::Shared().Draw(renderer(), "デューレット", style, Rect{400, 300, 500, 100}, VerticalAlignment::Middle);
  int red = 0, outside = 0;
  // Scans 50 pixels beyond the box on each side, so glyphs that spill over are counted in
  // `outside`.
  for (int y = 250; y < 450; ++y)
    for (int x = 350; x < 950; ++x) {
      Rgba p = Pixel(x, y);
      bool in = x >= 400 && x < 900 && y >= 300 && y < 400;
      if (p.r > 128 && p.g == 0) (in ? red : outside)++;
    }
  EXPECT_GT(red, 500);
  EXPECT_EQ(outside, 0);
}

}  // namespace
}  // namespace engine::test
