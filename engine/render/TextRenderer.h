#pragma once
// Turns UTF-8 strings into textures: line breaking (at spaces, between Japanese characters, and
// at the wrapping width; closing punctuation never starts a line), alignment and line spacing.
// Glyphs are drawn white on clear so the colour is a tint at draw time: a fade or colour change
// never rasterises again. Results are cached by everything that changes pixels (text, font,
// size, bold, alignment, wrapping width, line spacing); the cache counts real rasterisations.
#include <cstdint>
#include <list>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/core/Color.h"
#include "engine/render/Font.h"
#include "engine/render/Rect.h"
#include "engine/render/Texture.h"

namespace engine {

class Renderer;

enum class TextAlignment { Left, Center, Right };
enum class VerticalAlignment { Top, Middle, Bottom };

struct TextStyle {
  std::string family = Font::kDefaultFamily;
  /// Font size in pixels.
  int size = 32;
  bool bold = false;
  /// Tint applied when drawn (not part of the texture).
  Color color = Color::white();
  /// How lines align against each other (and in the box when drawn).
  TextAlignment alignment = TextAlignment::Left;
  /// Longest line in pixels before wrapping; 0 wraps only at line breaks.
  int wrapWidth = 0;
  /// Distance between lines as a multiple of the font's line distance.
  float lineSpacing = 1.0f;
};

struct TextLine {
  std::string text;
  int width = 0;  // pixels
  int x = 0;      // offset inside the texture, from the alignment
};

/// The lines of a text and the size of its picture.
struct TextLayout {
  std::vector<TextLine> lines;
  int width = 0;       // pixels: the longest line
  int height = 0;      // pixels: all lines
  int linePitch = 0;   // pixels from one line's top to the next one's
  int fontHeight = 0;  // pixels of one line of glyphs
};

/// A rasterised text: white glyphs on clear (no texture for empty or unshowable text).
struct TextImage {
  TextLayout layout;
  TexturePtr texture;
};

class TextRenderer {
 public:
  TextRenderer();
  ~TextRenderer();
  TextRenderer(const TextRenderer&) = delete;
  TextRenderer& operator=(const TextRenderer&) = delete;

  /// The process-wide text renderer and cache.
  static TextRenderer& Shared();

  /// The picture of `utf8` in `style`, from the cache when nothing that changes pixels changed.
  /// Invalid UTF-8 shows as replacement characters.
  std::shared_ptr<const TextImage> Render(std::string_view utf8, const TextStyle& style);
  /// The line breaking and size of `utf8` without rasterising (layout, preferred sizes).
  TextLayout Measure(std::string_view utf8, const TextStyle& style);
  /// Draws `utf8` in `box` (screen pixels): horizontally by the style's alignment, vertically by
  /// `vertical`, tinted by the style's colour. Text wider or taller than the box overflows it.
  void Draw(Renderer& renderer, std::string_view utf8, const TextStyle& style, const Rect& box,
            VerticalAlignment vertical = VerticalAlignment::Top);

  /// Texts rasterised since start-up (cache misses that produced pixels).
  uint64_t rasterizations() const { return rasterizations_; }
  /// Renders answered from the cache.
  uint64_t cacheHits() const { return hits_; }
  /// Entries and bytes of pixels held.
  size_t cacheEntries() const { return entries_.size(); }
  size_t cacheBytes() const { return bytes_; }
  /// Most bytes of pixels kept; the least recently used texts go first.
  void SetCacheCapacity(size_t bytes);
  void ClearCache();

  /// Largest picture side; longer texts are cut (and logged) rather than failing to upload.
  static constexpr int kMaxTextureSide = 8192;

 private:
  FontPtr GetFont(const TextStyle& style);
  TextLayout Layout(const Font& font, const std::string& text, const TextStyle& style) const;
  std::shared_ptr<TextImage> Rasterize(const Font& font, TextLayout layout);
  void Evict();

  struct Entry {
    std::string key;
    std::shared_ptr<const TextImage> image;
    size_t bytes;
  };
  std::list<Entry> entries_;  // most recently used first
  std::unordered_map<std::string, std::list<Entry>::iterator> index_;
  std::unordered_map<std::string, FontPtr> fonts_;
  size_t bytes_ = 0;
  size_t capacity_ = 64u << 20;
  uint64_t rasterizations_ = 0;
  uint64_t hits_ = 0;
};

}  // namespace engine
