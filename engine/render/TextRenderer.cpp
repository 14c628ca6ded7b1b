/*
 * Turns UTF-8 text into textures and draws them inside boxes, keeping finished images in a cache.
 * Render looks up a key made of font, style and text; on a miss the text is laid out, rasterised
 * and stored. Measure runs the same layout without making an image. Glyphs are rasterised in white
 * and tinted when drawn, so the colour is not part of the key. The cache is a list ordered by last
 * use plus an index of iterators into it, and the two must change together.
 */
#include "engine/render/TextRenderer.h"

#include "engine/core/Utf8.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include <fmt/format.h>

#include "engine/core/Debug.h"
#include "engine/render/Renderer.h"

namespace engine {

namespace {

struct CodePoint {
  char32_t c;
  size_t pos;  // byte offset in the sanitised text
};

using engine::AppendUtf8;

// Text from outside (server replies, files) may be broken: every invalid sequence becomes U+FFFD,
// tabs become spaces and other control characters except line breaks are dropped.
std::vector<CodePoint> Sanitize(std::string_view in, std::string& out) {
  std::vector<CodePoint> cps;
  out.clear();
  out.reserve(in.size());
  const auto* s = reinterpret_cast<const unsigned char*>(in.data());
  size_t n = in.size(), i = 0;
  auto cont = [&](size_t k) { return k < n && (s[k] & 0xC0) == 0x80; };
  while (i < n) {
    unsigned char b = s[i];
    char32_t c = 0xFFFD;
    size_t len = 1;
    if (b < 0x80) {
      c = b;
    } else if (b >= 0xC2 && b <= 0xDF && cont(i + 1)) {
      // C3 A9 gives (0x03 << 6) | 0x29 = 0xE9. The lead bytes C0 and C1 are not accepted, as they
      // could only spell overlong ASCII.
      c = ((b & 0x1Fu) << 6) | (s[i + 1] & 0x3Fu);
      len = 2;
    } else if (b >= 0xE0 && b <= 0xEF && cont(i + 1) && cont(i + 2)) {
      char32_t v = ((b & 0x0Fu) << 12) | ((s[i + 1] & 0x3Fu) << 6) | (s[i + 2] & 0x3Fu);
      // Values below 0x800 would be overlong in three bytes, and D800 to DFFF are surrogates,
      // which UTF-8 does not allow.
      if (v >= 0x800 && (v < 0xD800 || v > 0xDFFF)) c = v, len = 3;
    } else if (b >= 0xF0 && b <= 0xF4 && cont(i + 1) && cont(i + 2) && cont(i + 3)) {
      char32_t v = ((b & 0x07u) << 18) | ((s[i + 1] & 0x3Fu) << 12) | ((s[i + 2] & 0x3Fu) << 6) | (s[i + 3] & 0x3Fu);
      if (v >= 0x10000 && v <= 0x10FFFF) c = v, len = 4;
    }
    if (c == 0xFFFD && b >= 0xE0 && b <= 0xF4) {
      // A cut-off sequence reads as one replacement, not one per byte.
      size_t want = b >= 0xF0 ? 4 : 3;
      while (len < want && cont(i + len)) ++len;
      if (len == want) len = 1;  // complete but invalid (surrogate, overlong): resync byte by byte
    }
    i += len;
    // Has to come before the control character filter, which would otherwise drop the tab.
    if (c == '\t') c = ' ';
    if (c == '\r') continue;
    if (c < 0x20 && c != '\n') continue;
    // The offset is taken before the append, so it marks the first byte of this character in
    // `out`.
    cps.push_back({c, out.size()});
    AppendUtf8(out, c);
  }
  return cps;
}

bool IsCjk(char32_t c) {
  return (c >= 0x2E80 && c <= 0x9FFF) || (c >= 0xF900 && c <= 0xFAFF) || (c >= 0xFE30 && c <= 0xFE4F) ||
         (c >= 0xFF00 && c <= 0xFFEF) || (c >= 0x20000 && c <= 0x3FFFF);
}

// Characters that must not begin a line (closing marks, small kana, the long vowel mark).
bool NoLineStart(char32_t c) {
  static const std::u32string_view set =
      U"、。，．・：；？！ー）」』】〕〉》｝］〙〗ゝゞヽヾぁぃぅぇぉっゃゅょゎァィゥェォッャュョヮヵヶ々〜…‥％)]},.!?:;%";
  return set.find(c) != std::u32string_view::npos;
}

// Characters that must not end a line (opening marks).
bool NoLineEnd(char32_t c) {
  static const std::u32string_view set = U"（「『【〔〈《｛［〘〖([{";
  return set.find(c) != std::u32string_view::npos;
}

// `i` must be at least 1. The bans are tested first, so there is no break before "!" even when a
// space precedes it. Otherwise a line may break after a space or on either side of a CJK
// character, while Latin words stay whole.
bool CanBreakBefore(const std::vector<CodePoint>& cps, size_t i) {
  char32_t prev = cps[i - 1].c, cur = cps[i].c;
  if (NoLineStart(cur) || NoLineEnd(prev)) return false;
  if (prev == ' ') return true;
  return IsCjk(prev) || IsCjk(cur);
}

// `a` and `b` are character indices, not bytes; an index at or past the end stands for the end of
// the text.
std::string Slice(const std::string& text, const std::vector<CodePoint>& cps, size_t a, size_t b) {
  size_t from = a < cps.size() ? cps[a].pos : text.size();
  size_t to = b < cps.size() ? cps[b].pos : text.size();
  return text.substr(from, to - from);
}

}  // namespace

TextRenderer::TextRenderer() = default;
TextRenderer::~TextRenderer() = default;

TextRenderer& TextRenderer::Shared() {
  // Never destroyed: text textures may be released during process exit after SDL is gone.
  static auto* shared = new TextRenderer();
  return *shared;
}

FontPtr TextRenderer::GetFont(const TextStyle& style) {
  FontFace face = Font::FindFace(style.family);
  if (face.path.empty()) return nullptr;
  int size = std::clamp(style.size, 1, 1024);
  // The separators keep fields apart: index 1 with size 12 and index 11 with size 2 would
  // otherwise read alike.
  std::string key = fmt::format("{}\x1f{}\x1f{}\x1f{}", face.path, face.index, size, style.bold ? 1 : 0);
  auto it = fonts_.find(key);
  if (it != fonts_.end()) return it->second;
  FontPtr f = Font::Open(face, size, style.bold);
  // A failed open is not remembered, so the next request tries again.
  if (f) fonts_[key] = f;
  return f;
}

TextLayout TextRenderer::Layout(const Font& font, const std::string& text, const TextStyle& style) const {
  std::string clean;
  std::vector<CodePoint> cps = Sanitize(text, clean);
  TextLayout out;
  out.fontHeight = font.height();
  // A line skip of 20 with spacing 1.25 gives a pitch of 25. Negative spacing counts as 0, which
  // puts all lines on top of each other.
  out.linePitch = std::max(0, static_cast<int>(std::lround(font.lineSkip() * std::max(0.0f, style.lineSpacing))));
  if (cps.empty()) return out;

  auto emit = [&](size_t a, size_t b) {
    while (b > a && cps[b - 1].c == ' ') --b;  // trailing spaces take no room at a wrap
    TextLine line;
    line.text = Slice(clean, cps, a, b);
    line.width = font.MeasureWidth(line.text);
    out.lines.push_back(std::move(line));
  };
  size_t p = 0;
  while (p <= cps.size()) {
    size_t end = p;
    while (end < cps.size() && cps[end].c != '\n') ++end;
    // One paragraph: [p, end).
    size_t a = p;
    // An empty paragraph must be emitted here, since the wrap loop would produce nothing for it:
    // "a\n\nb" makes three lines.
    if (style.wrapWidth <= 0 || a == end) {
      emit(a, end);
    } else {
      while (a < end) {
        std::string rest = Slice(clean, cps, a, end);
        int extent = 0, count = 0;
        // `count` is the number of characters that fit, not bytes, so it can be added to the
        // indices used here.
        if (TTF_MeasureUTF8(font.native(), rest.c_str(), style.wrapWidth, &extent, &count) != 0) count = 0;
        if (static_cast<size_t>(count) >= end - a) {
          emit(a, end);
          break;
        }
        // Taking at least one character guarantees progress when the wrap width is narrower than a
        // single glyph.
        size_t fit = a + std::max<size_t>(1, static_cast<size_t>(count));
        // Walks back to the last allowed break. If 11 characters of "hello big world" fit, k goes
        // from 11 to 10, just after the space: "hello big" is emitted and "world" starts the next
        // line.
        size_t k = fit;
        while (k > a && !CanBreakBefore(cps, k)) --k;
        if (k == a) k = fit;  // no allowed break: cut the word
        emit(a, k);
        a = k;
        while (a < end && cps[a].c == ' ') ++a;
      }
    }
    if (end >= cps.size()) break;
    p = end + 1;
    if (p == cps.size()) {  // a final line break starts an empty last line
      emit(p, p);
      break;
    }
  }
  int n = static_cast<int>(out.lines.size());
  for (auto& l : out.lines) out.width = std::max(out.width, l.width);
  // The last line needs its full height but no pitch after it: three lines of height 20 with pitch
  // 25 take 70. Empty text returned earlier, so n is at least 1.
  out.height = out.fontHeight + out.linePitch * (n - 1);
  const float factor = style.alignment == TextAlignment::Left ? 0.0f
                       : style.alignment == TextAlignment::Center ? 0.5f
                                                                  : 1.0f;
  // In a layout 100 wide, a line of 60 starts at 20 when centred and at 40 when right-aligned.
  for (auto& l : out.lines) l.x = static_cast<int>(std::lround(static_cast<float>(out.width - l.width) * factor));
  return out;
}

std::shared_ptr<TextImage> TextRenderer::Rasterize(const Font& font, TextLayout layout) {
  auto img = std::make_shared<TextImage>();
  int w = std::min(layout.width, kMaxTextureSide);
  int h = std::min(layout.height, kMaxTextureSide);
  if (layout.width > kMaxTextureSide || layout.height > kMaxTextureSide)
    Debug::LogWarningFormat("text of {} x {} pixels is cut to {} x {}", layout.width, layout.height, w, h);
  img->layout = std::move(layout);
  // The image keeps its layout but has no texture, which Draw takes as nothing to show.
  if (w <= 0 || h <= 0) return img;
  std::vector<uint8_t> px(static_cast<size_t>(w) * h * 4, 0);
  // The copy below writes alpha alone, so the colour has to be white beforehand. White in the
  // clear pixels also avoids dark fringes if the texture is filtered.
  for (size_t i = 0; i < px.size(); i += 4) px[i] = px[i + 1] = px[i + 2] = 255;
  const SDL_Color white{255, 255, 255, 255};
  int top = 0;
  for (const TextLine& line : img->layout.lines) {
    if (top >= h) break;
    if (!line.text.empty()) {
      SDL_Surface* glyphs = TTF_RenderUTF8_Blended(font.native(), line.text.c_str(), white);
      SDL_Surface* rgba = glyphs ? SDL_ConvertSurfaceFormat(glyphs, SDL_PIXELFORMAT_RGBA32, 0) : nullptr;
      if (glyphs) SDL_FreeSurface(glyphs);
      if (!rgba) {
        Debug::LogErrorFormat("text could not be drawn: {}", TTF_GetError());
      } else {
        // Lines may overlap with tight spacing: keep the stronger coverage.
        for (int y = 0; y < rgba->h && top + y < h; ++y) {
          // SDL may pad its rows, so the source steps by pitch, while the target rows are exactly
          // w * 4 bytes.
          const uint8_t* src = static_cast<const uint8_t*>(rgba->pixels) + y * rgba->pitch;
          uint8_t* dst = &px[(static_cast<size_t>(top + y) * w) * 4];
          for (int x = 0; x < rgba->w; ++x) {
            int dx = line.x + x;
            if (dx < 0 || dx >= w) continue;
            dst[dx * 4 + 3] = std::max(dst[dx * 4 + 3], src[x * 4 + 3]);
          }
        }
        SDL_FreeSurface(rgba);
      }
    }
    // Empty lines advance too, so blank lines keep their space.
    top += img->layout.linePitch;
  }
  img->texture = Texture::FromPixels(w, h, px.data(), 0, "text");
  ++rasterizations_;
  return img;
}

std::shared_ptr<const TextImage> TextRenderer::Render(std::string_view utf8, const TextStyle& style) {
  FontPtr font = GetFont(style);
  // Holds what affects the pixels. Spacing is kept in thousandths, so 1.2 becomes 1200 and smaller
  // differences share an image. The text comes last, after its own separator, so its content
  // cannot pass for a style field.
  std::string key = fmt::format("{}\x1f{}\x1f{}\x1f{}\x1f{}\x1f{}\x1f{}", font ? font->face().path : std::string(),
                                font ? font->face().index : 0, style.size, style.bold ? 1 : 0,
                                static_cast<int>(style.alignment), std::max(0, style.wrapWidth),
                                std::lround(std::max(0.0f, style.lineSpacing) * 1000.0f));
  key += '\x1e';
  key.append(utf8);
  if (auto it = index_.find(key); it != index_.end()) {
    // Splicing moves the entry to the front without invalidating iterators, so the index stays
    // correct.
    entries_.splice(entries_.begin(), entries_, it->second);
    ++hits_;
    return it->second->image;
  }
  std::shared_ptr<const TextImage> img;
  if (!font) {
    // The empty image is cached under an empty font path; once a font is found the key changes and
    // this entry no longer matches.
    img = std::make_shared<TextImage>();
  } else {
    img = Rasterize(*font, Layout(*font, std::string(utf8), style));
  }
  size_t bytes = img->texture ? static_cast<size_t>(img->texture->width()) * img->texture->height() * 4 : 0;
  entries_.push_front({key, img, bytes});
  index_[key] = entries_.begin();
  bytes_ += bytes;
  Evict();
  return img;
}

TextLayout TextRenderer::Measure(std::string_view utf8, const TextStyle& style) {
  FontPtr font = GetFont(style);
  if (!font) return {};
  return Layout(*font, std::string(utf8), style);
}

void TextRenderer::Draw(Renderer& renderer, std::string_view utf8, const TextStyle& style, const Rect& box,
                        VerticalAlignment vertical) {
  auto img = Render(utf8, style);
  if (!img->texture) return;
  const float w = static_cast<float>(img->texture->width()), h = static_cast<float>(img->texture->height());
  float x = box.x;
  // The lines are already aligned within the image; this places the image as a whole. An image
  // wider than the box sticks out on both sides when centred.
  if (style.alignment == TextAlignment::Center) x += (box.width - w) * 0.5f;
  if (style.alignment == TextAlignment::Right) x += box.width - w;
  // y points up, so top alignment puts the image's upper edge at the box's yMax.
  float y = box.yMax() - h;
  if (vertical == VerticalAlignment::Middle) y = box.y + (box.height - h) * 0.5f;
  if (vertical == VerticalAlignment::Bottom) y = box.y;
  // Whole pixels keep the glyphs sharp.
  renderer.DrawQuad(img->texture.get(), Rect{std::round(x), std::round(y), w, h}, {0, 0, 1, 1}, style.color);
}

void TextRenderer::SetCacheCapacity(size_t bytes) {
  capacity_ = bytes;
  Evict();
}

void TextRenderer::ClearCache() {
  // Images already handed out live on through their shared pointers, and opened fonts are kept.
  entries_.clear();
  index_.clear();
  bytes_ = 0;
}

void TextRenderer::Evict() {
  // Keep at least the newest entry, so the text just asked for is not dropped at once.
  while (bytes_ > capacity_ && entries_.size() > 1) {
    // The back holds the entry unused for longest. `e` refers into the list, so its size and key
    // must be used before pop_back destroys it.
    Entry& e = entries_.back();
    bytes_ -= e.bytes;
    index_.erase(e.key);
    entries_.pop_back();
  }
}

}  // namespace engine
