/*
 * Writes strings or integers to a label, skipping a null one.
 */
#include "vantic/ui/TextExtension.h"

namespace Vantic::Extensions {

void TextExtension::SetLabel(engine::Text* text, std::string_view value, bool isConvertHalfSpace) {
  if (!text) return;
  if (!isConvertHalfSpace) {
    text->SetText(std::string(value));
    return;
  }
  std::string out;
  // Each replaced space adds one byte, so the spare 8 cover eight spaces.
  out.reserve(value.size() + 8);
  // UTF-8 multibyte characters never contain the space byte, so they pass through intact.
  for (char c : value) {
    if (c == ' ')
      out += "\xC2\xA0";  // U+00A0 in UTF-8
    else
      out += c;
  }
  text->SetText(std::move(out));
}

void TextExtension::SetLabel(engine::Text* text, int value) {
  if (text) text->SetText(std::to_string(value));
}

}  // namespace Vantic::Extensions
