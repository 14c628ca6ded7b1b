#pragma once
// The original text of one label (exactly one per label's object, added on demand by the
// replacement components), and the rendering of it into the label.
#include <optional>
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/ui/Text.h"

namespace Vantic {

class ReplaceTextInternal : public engine::Behaviour {
 public:
  /// The label's internal: the one on its object, else a new one holding the label's current
  /// text as the original. nullptr without a label.
  static ReplaceTextInternal* Create(engine::Text* label);

  /// Sets the original text when given, then puts the original into the label unrendered;
  /// returns the label's text.
  std::string Reset(const std::optional<std::string>& newOriginalText = std::nullopt);
  /// Renders the original into the label; returns the label's text.
  std::string Apply();
  /// `text` passed through Replace of every replacement component on the object, in order.
  std::string ConvertReplaceLabels(std::string text) const;

  engine::Text* label() const { return label_.Get(); }
  const std::string& originalText() const { return m_OriginalText; }
  /// Stores a changed original and tells every replacement component on the object.
  void SetOriginalText(std::string text);

 private:
  std::string m_OriginalText;
  engine::Ref<engine::Text> label_;
};

}  // namespace Vantic
