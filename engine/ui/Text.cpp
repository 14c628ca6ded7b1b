/*
 * Renders a string to a texture at the canvas's pixel scale and places it as one quad in the
 * text's rectangle. Quad does the main work: it fetches the image, rendering again only when style
 * or string changed, drops lines that do not fit, and converts pixels back to units. PopulateMesh
 * and DrawnSize both use it, so the reported size matches what is drawn. The layout methods
 * measure separately, with a cache for each axis.
 */
#include "engine/ui/Text.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/ui/DisplayPreferences.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace engine {

float Text::PixelScale() const {
  Canvas* c = canvas();
  float s = c ? c->scaleFactor() : 1.0f;
  // Callers divide by this, so a scale of zero or less must not get through.
  return s > 0 ? s : 1.0f;
}

Rect Text::DrawRect() const {
  RectTransform* rt = rectTransform();
  if (!rt) return {};
  Rect r = rt->rect();
  float k = DisplayPreferences::textScale();
  if (k == 1.0f) return r;
  // The box grows away from the text's alignment point, so the text stays where it is anchored.
  float ax = HorizontalAlignment(alignment_), ay = 1.0f - VerticalAlignmentFromTop(alignment_);
  // This point stays fixed: a centred box from 0 to 100 at scale 1.5 becomes -25 to 125, while a
  // left-aligned one keeps its left edge.
  float px = r.x + r.width * ax, py = r.y + r.height * ay;
  float w = r.width * k, h = r.height * k;
  return Rect(px - w * ax, py - h * ay, w, h);
}

TextStyle Text::Style(float scale, float wrapUnits) const {
  TextStyle st;
  st.family = family_;
  st.size = std::max(1, static_cast<int>(std::lround(static_cast<float>(fontSize_) * scale)));
  st.bold = fontStyle_ == FontStyle::Bold;
  float h = HorizontalAlignment(alignment_);
  st.alignment = h < 0.25f ? TextAlignment::Left : h < 0.75f ? TextAlignment::Center : TextAlignment::Right;
  // Zero means no wrapping, so a very narrow box is held at one pixel instead.
  st.wrapWidth = wrapUnits > 0 ? std::max(1, static_cast<int>(std::floor(wrapUnits * scale))) : 0;
  st.lineSpacing = lineSpacing_;
  return st;
}

const TextImage* Text::Image(float scale, float wrapUnits) {
  if (text_.empty()) {
    image_.reset();
    return nullptr;
  }
  TextStyle st = Style(scale, wrapUnits);
  if (!image_ || !imageKey_.Matches(st, text_)) {
    image_ = TextRenderer::Shared().Render(text_, st);
    imageKey_.Assign(st, text_);
  }
  return image_.get();
}

// Gives what the last Image call left and renders nothing itself, so it is null until Quad has
// produced an image.
Texture* Text::mainTexture() { return image_ && image_->texture ? image_->texture.get() : nullptr; }

bool Text::Quad(Rect& quad, Rect& uv) {
  if (!rectTransform()) return false;
  Rect r = DrawRect();
  float scale = PixelScale();
  // Glyphs and wrap width grow with the text scale together, so the lines break where they did.
  float k = DisplayPreferences::textScale();
  // DrawRect already widened the box by k, so k is divided out here and Style multiplies it back:
  // 200 units at k 1.5 wrap at 300 pixels on a canvas of scale 1.
  const TextImage* img = Image(scale * k, hOverflow_ == HorizontalWrapMode::Wrap ? r.width / k : 0.0f);
  if (!img || !img->texture) return false;
  const TextLayout& lay = img->layout;
  float texW = static_cast<float>(img->texture->width()), texH = static_cast<float>(img->texture->height());
  if (texW <= 0 || texH <= 0) return false;

  // Lines that do not fit the height are dropped whole, as a label should never show half a line.
  float shownPx = texH;
  // The half pixel allows for rounding, so text that just fits does not lose its last line.
  if (vOverflow_ == VerticalWrapMode::Truncate && texH > r.height * scale + 0.5f) {
    int lines = static_cast<int>(lay.lines.size());
    int fit = 0;
    // Tries the most lines first. With pitch 20 and font height 24, three lines need 64 pixels and
    // two need 44, so a 50 pixel box shows two.
    for (int n = lines; n > 0; --n) {
      float need = static_cast<float>((n - 1) * lay.linePitch + lay.fontHeight);
      if (need <= r.height * scale + 0.5f) {
        fit = n;
        break;
      }
    }
    if (fit == 0) return false;
    shownPx = std::min(texH, static_cast<float>((fit - 1) * lay.linePitch + lay.fontHeight));
  }
  // Divided by the canvas scale alone, so the text scale stays in the quad and enlarges it.
  float w = texW / scale, h = shownPx / scale;
  float x = r.x + (r.width - w) * HorizontalAlignment(alignment_);
  float top = r.yMax() - (r.height - h) * VerticalAlignmentFromTop(alignment_);
  quad = Rect(x, top - h, w, h);
  // Keeps the top of the texture: 44 of 64 pixels gives a start of 0.3125 and a height of 0.6875.
  uv = Rect(0, 1.0f - shownPx / texH, 1, shownPx / texH);
  return true;
}

void Text::PopulateMesh(UIMesh& mesh) {
  Rect quad, uv;
  if (Quad(quad, uv)) mesh.AddQuad(quad, uv, color());
}

Vector2 Text::DrawnSize() {
  Rect quad, uv;
  return Quad(quad, uv) ? Vector2{quad.width, quad.height} : Vector2{0, 0};
}

void Text::CalculateLayoutInputHorizontal() {
  float scale = PixelScale();
  // Measured without wrapping, so the preferred width is that of the unbroken lines.
  TextStyle st = Style(scale * DisplayPreferences::textScale(), 0);
  if (!measured_[0] || !measureKey_[0].Matches(st, text_)) {
    preferred_[0] = text_.empty() ? 0 : static_cast<float>(TextRenderer::Shared().Measure(text_, st).width) / scale;
    measureKey_[0].Assign(st, text_);
    measured_[0] = true;
  }
}

void Text::CalculateLayoutInputVertical() {
  RectTransform* rt = rectTransform();
  float scale = PixelScale();
  // The height depends on the current width, so the width must be laid out before this runs.
  float wrap = rt && hOverflow_ == HorizontalWrapMode::Wrap ? rt->rect().width : 0.0f;
  TextStyle st = Style(scale * DisplayPreferences::textScale(), wrap);
  if (!measured_[1] || !measureKey_[1].Matches(st, text_)) {
    preferred_[1] = text_.empty() ? 0 : static_cast<float>(TextRenderer::Shared().Measure(text_, st).height) / scale;
    measureKey_[1].Assign(st, text_);
    measured_[1] = true;
  }
}

}  // namespace engine
