#pragma once
// A label: UTF-8 text in a font size (reference units), colour, alignment inside its rectangle,
// wrapping at the rectangle's width or running over it, lines dropped or kept when they do not
// fit its height, and line spacing. The picture comes from the shared text renderer at the
// canvas's pixel scale and is kept until something that changes pixels changes: colour, fades and
// movement never rasterise again.
#include <memory>
#include <string>

#include "engine/render/TextRenderer.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/ILayoutElement.h"
#include "engine/ui/TextAnchor.h"

namespace engine {

class Text : public Graphic, public ILayoutElement {
 public:
  enum class HorizontalWrapMode { Wrap, Overflow };
  enum class VerticalWrapMode { Truncate, Overflow };
  enum class FontStyle { Normal, Bold };

  const std::string& text() const { return text_; }
  void SetText(std::string t) { text_ = std::move(t); }
  /// Font size in reference units (pixels at a canvas scale of 1).
  int fontSize() const { return fontSize_; }
  void SetFontSize(int s) { fontSize_ = s < 1 ? 1 : s; }
  FontStyle fontStyle() const { return fontStyle_; }
  void SetFontStyle(FontStyle s) { fontStyle_ = s; }
  /// Font family (Noto Sans CJK JP by default).
  const std::string& font() const { return family_; }
  void SetFont(std::string family) { family_ = std::move(family); }
  TextAnchor alignment() const { return alignment_; }
  void SetAlignment(TextAnchor a) { alignment_ = a; }
  HorizontalWrapMode horizontalOverflow() const { return hOverflow_; }
  void SetHorizontalOverflow(HorizontalWrapMode m) { hOverflow_ = m; }
  VerticalWrapMode verticalOverflow() const { return vOverflow_; }
  void SetVerticalOverflow(VerticalWrapMode m) { vOverflow_ = m; }
  /// Distance between lines as a multiple of the font's line distance.
  float lineSpacing() const { return lineSpacing_; }
  void SetLineSpacing(float s) { lineSpacing_ = s; }

  /// The box the text is laid out and drawn in: the rectangle, grown by the display text scale
  /// away from the alignment point (DisplayPreferences::textScale()).
  Rect DrawRect() const;
  /// The size the text takes when drawn (reference units, the text scale included); zero for
  /// an empty text. Lines that do not fit the box's height count only when they are kept.
  Vector2 DrawnSize();

  void PopulateMesh(UIMesh& mesh) override;
  Texture* mainTexture() override;

  void CalculateLayoutInputHorizontal() override;
  void CalculateLayoutInputVertical() override;
  float preferredWidth() const override { return preferred_[0]; }
  float preferredHeight() const override { return preferred_[1]; }

 private:
  float PixelScale() const;
  // Where the picture goes in local space and which part of it shows; false when nothing shows.
  bool Quad(Rect& quad, Rect& uv);
  TextStyle Style(float scale, float wrapUnits) const;
  // Everything that changes the picture; compared field by field each frame (no allocation).
  struct Key {
    std::string family;
    int size = 0;
    bool bold = false;
    TextAlignment alignment = TextAlignment::Left;
    int wrapWidth = 0;
    float lineSpacing = 0;
    std::string text;
    bool Matches(const TextStyle& s, const std::string& t) const {
      return size == s.size && bold == s.bold && alignment == s.alignment && wrapWidth == s.wrapWidth &&
             lineSpacing == s.lineSpacing && family == s.family && text == t;
    }
    void Assign(const TextStyle& s, const std::string& t) {
      family = s.family;
      size = s.size;
      bold = s.bold;
      alignment = s.alignment;
      wrapWidth = s.wrapWidth;
      lineSpacing = s.lineSpacing;
      text = t;
    }
  };
  // The picture for the current settings (rasterised only when its key changed).
  const TextImage* Image(float scale, float wrapUnits);

  std::string text_;
  int fontSize_ = 14;
  FontStyle fontStyle_ = FontStyle::Normal;
  std::string family_ = Font::kDefaultFamily;
  TextAnchor alignment_ = TextAnchor::UpperLeft;
  HorizontalWrapMode hOverflow_ = HorizontalWrapMode::Wrap;
  VerticalWrapMode vOverflow_ = VerticalWrapMode::Truncate;
  float lineSpacing_ = 1.0f;

  Key imageKey_;
  std::shared_ptr<const TextImage> image_;
  Key measureKey_[2];
  bool measured_[2] = {false, false};
  float preferred_[2] = {0, 0};
};

}  // namespace engine
