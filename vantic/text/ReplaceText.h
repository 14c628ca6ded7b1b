#pragma once
// Base of the label components that render keywords "[%" name "]" in a text label's text.
// Every replacement component on a label's object shares one ReplaceTextInternal, which keeps
// the original text (with keywords) apart from the shown one; rendering passes the original
// through each replacement component in component order, so rendering twice gives the same.
#include <string>
#include <string_view>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "vantic/text/ReplaceTextInternal.h"

namespace Vantic {

class ReplaceText : public engine::Behaviour {
 public:
  static constexpr const char* KEYWORD_START = "[%";
  static constexpr const char* KEYWORD_END = "]";

  /// "[%" + keyword + "]".
  static std::string GetKeyword(std::string_view keyword);

  /// Finds the label on this object, joins (or makes) its shared internal and renders once.
  void Awake() override;
  /// Makes `newOriginalText` the original when it is not empty, then renders; returns the
  /// label's new text.
  std::string Apply(const std::string& newOriginalText = {});
  /// This component's step of the rendering: `text` with its keywords replaced.
  virtual std::string Replace(std::string text) = 0;
  /// Called with the new original text whenever it changes (and when this component joins a
  /// label whose original is already set).
  virtual void OnChangeOriginalText(const std::string& /*text*/) {}

  /// The label's shared internal (nullptr before the creation step or without a label).
  ReplaceTextInternal* replaceLabel() const { return m_ReplaceLabel.Get(); }

 protected:
  /// Renders the label again from its original text (no-op before the creation step).
  void Render();
  /// Every occurrence of `keyword` in `text` replaced by `value`.
  static std::string ReplaceAll(std::string text, std::string_view keyword, std::string_view value);

  engine::Ref<ReplaceTextInternal> m_ReplaceLabel;
};

}  // namespace Vantic
