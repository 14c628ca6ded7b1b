#pragma once
// Fonts by family name, found through fontconfig and opened with SDL_ttf at a pixel size.
// The game's text is Japanese: the default family is "Noto Sans CJK JP" (Debian package
// fonts-noto-cjk); when a family is missing, any sans font is used and a warning is logged.
#include <SDL_ttf.h>

#include <memory>
#include <string>
#include <string_view>

namespace engine {

/// A font file and the face inside it (collections such as .ttc hold several).
struct FontFace {
  std::string path;
  int index = 0;
  std::string family;  // the family fontconfig actually matched
  bool operator==(const FontFace&) const = default;
};

class Font {
 public:
  /// The family the game's text uses.
  static constexpr const char* kDefaultFamily = "Noto Sans CJK JP";

  /// The face for `family` (cached). Falls back to a sans font with a warning; an empty path
  /// (logged as an error) when the system has no usable font at all.
  static FontFace FindFace(const std::string& family);
  /// Opens `face` at `pixelSize` (optionally with synthetic bold); nullptr (logged) on failure.
  static std::shared_ptr<Font> Open(const FontFace& face, int pixelSize, bool bold = false);
  ~Font();
  Font(const Font&) = delete;
  Font& operator=(const Font&) = delete;

  TTF_Font* native() const { return font_; }
  const FontFace& face() const { return face_; }
  int pixelSize() const { return size_; }
  /// Distance between baselines of consecutive lines, in pixels.
  int lineSkip() const;
  /// Height of one line of glyphs, in pixels.
  int height() const;
  /// Width of a single line of UTF-8 text in pixels.
  int MeasureWidth(std::string_view utf8) const;
  /// True when the face has a glyph for the code point.
  bool HasGlyph(char32_t codePoint) const;

 private:
  Font() = default;
  TTF_Font* font_ = nullptr;
  FontFace face_;
  int size_ = 0;
};

using FontPtr = std::shared_ptr<Font>;

}  // namespace engine
