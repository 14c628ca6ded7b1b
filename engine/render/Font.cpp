#include "engine/render/Font.h"

#include <SDL.h>

#include <fontconfig/fontconfig.h>
#include <strings.h>

#include <map>

#include "engine/core/Debug.h"

namespace engine {

namespace {

// SDL_ttf keeps a reference count of its own; the engine holds one for as long as fonts are open.
struct TtfLibrary {
  bool ok = false;
  TtfLibrary() {
    ok = TTF_Init() == 0;
    if (!ok) Debug::LogErrorFormat("the font library could not start: {}", TTF_GetError());
  }
};

bool EnsureTtf() {
  static TtfLibrary lib;  // never shut down: fonts may close during process exit
  return lib.ok;
}

// The best fontconfig match for a pattern name, or an empty face.
FontFace Match(const std::string& name) {
  static FcConfig* config = FcInitLoadConfigAndFonts();
  FontFace face;
  if (!config) return face;
  FcPattern* pat = FcNameParse(reinterpret_cast<const FcChar8*>(name.c_str()));
  if (!pat) return face;
  FcConfigSubstitute(config, pat, FcMatchPattern);
  FcDefaultSubstitute(pat);
  FcResult result = FcResultNoMatch;
  FcPattern* match = FcFontMatch(config, pat, &result);
  FcPatternDestroy(pat);
  if (!match) return face;
  FcChar8* file = nullptr;
  FcChar8* family = nullptr;
  int index = 0;
  if (FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch && file) {
    face.path = reinterpret_cast<const char*>(file);
    if (FcPatternGetInteger(match, FC_INDEX, 0, &index) == FcResultMatch) face.index = index;
    // A face can carry several family names (localised ones among them); prefer the one asked for.
    for (int n = 0; FcPatternGetString(match, FC_FAMILY, n, &family) == FcResultMatch; ++n) {
      const char* f = reinterpret_cast<const char*>(family);
      if (n == 0 || strcasecmp(f, name.c_str()) == 0) face.family = f;
      if (strcasecmp(f, name.c_str()) == 0) break;
    }
  }
  FcPatternDestroy(match);
  return face;
}

}  // namespace

FontFace Font::FindFace(const std::string& family) {
  static std::map<std::string, FontFace> cache;
  if (auto it = cache.find(family); it != cache.end()) return it->second;
  FontFace face = Match(family);
  if (face.path.empty() || strcasecmp(face.family.c_str(), family.c_str()) != 0) {
    // IPA Gothic is the Japanese fallback; any sans font comes after it.
    FontFace fallback = Match("IPAGothic");
    if (fallback.path.empty() || strcasecmp(fallback.family.c_str(), "IPAGothic") != 0)
      fallback = face.path.empty() ? Match("sans-serif") : face;
    if (fallback.path.empty())
      Debug::LogErrorFormat("no font found for '{}' and no sans font installed: text will not show", family);
    else
      Debug::LogWarningFormat("font family '{}' is not installed; using '{}' ({})", family, fallback.family,
                              fallback.path);
    face = fallback;
  }
  cache[family] = face;
  return face;
}

std::shared_ptr<Font> Font::Open(const FontFace& face, int pixelSize, bool bold) {
  if (face.path.empty() || pixelSize <= 0) {
    Debug::LogErrorFormat("font '{}' cannot be opened at size {}", face.path, pixelSize);
    return nullptr;
  }
  if (!EnsureTtf()) return nullptr;
  TTF_Font* f = TTF_OpenFontIndex(face.path.c_str(), pixelSize, face.index);
  if (!f) {
    Debug::LogErrorFormat("font '{}' could not be opened: {}", face.path, TTF_GetError());
    return nullptr;
  }
  if (bold) TTF_SetFontStyle(f, TTF_STYLE_BOLD);
  std::shared_ptr<Font> font(new Font());
  font->font_ = f;
  font->face_ = face;
  font->size_ = pixelSize;
  return font;
}

Font::~Font() {
  if (font_) TTF_CloseFont(font_);
}

int Font::lineSkip() const { return TTF_FontLineSkip(font_); }

int Font::height() const { return TTF_FontHeight(font_); }

int Font::MeasureWidth(std::string_view utf8) const {
  if (utf8.empty()) return 0;
  std::string s(utf8);
  int w = 0, h = 0;
  if (TTF_SizeUTF8(font_, s.c_str(), &w, &h) != 0) return 0;
  return w;
}

bool Font::HasGlyph(char32_t codePoint) const { return TTF_GlyphIsProvided32(font_, codePoint) != 0; }

}  // namespace engine
