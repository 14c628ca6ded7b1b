#pragma once
// Null-safe helpers on text labels.
#include <string>
#include <string_view>

#include "engine/ui/Text.h"

namespace Vantic::Extensions {

class TextExtension {
 public:
  /// Sets the text; with isConvertHalfSpace every space becomes a no-break space (U+00A0) first,
  /// so the label does not wrap there.
  static void SetLabel(engine::Text* text, std::string_view value, bool isConvertHalfSpace = false);
  /// Sets the decimal text of `value`.
  static void SetLabel(engine::Text* text, int value);
};

}  // namespace Vantic::Extensions
