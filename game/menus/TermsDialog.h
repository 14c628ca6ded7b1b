#pragma once
// The terms of use in a scroll view. Every show starts at the top. The text's spaces are no-break
// spaces, so a line wraps only at other characters (TermsDialog::SetTerms does the conversion).
#include <string_view>

#include "engine/core/Ref.h"
#include "game/menus/SingleButtonDialog.h"

namespace engine {
class Scrollbar;
class Text;
}  // namespace engine

class TermsDialog : public SingleButtonDialog {
 public:
  /// Resource path of the terms text.
  static constexpr const char* TERMS_PATH = "Menus/Terms/terms";

  /// Scrolls to the top, closes with its own Hide(), then shows.
  bool Show() override;
  /// Puts `text` into termsText with every space turned into a no-break space (U+00A0).
  void SetTerms(std::string_view text);
  /// The packaged terms text; a short notice when it is missing.
  static std::string LoadTerms();

  // Scene data.
  engine::Ref<engine::Text> termsText;
  engine::Ref<engine::Scrollbar> scrollbar;
};
