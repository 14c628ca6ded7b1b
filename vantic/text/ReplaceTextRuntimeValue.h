#pragma once
// Fills keywords "[%Name]" of a label with runtime values by their declared name (see
// RuntimeValueSetting) and renders the label again whenever one of those values changes.
// A keyword whose name is not declared stays in the text; a declared one without a value
// renders as nothing.
#include <string>
#include <utility>
#include <vector>

#include "vantic/text/ReplaceText.h"

namespace Vantic {

class ReplaceTextRuntimeValue : public ReplaceText {
 public:
  /// Each keyword found: the key and the keyword exactly as matched, brackets included.
  const std::vector<std::pair<int, std::string>>& keyList() const { return m_KeyList; }

  /// Every "[%...]" in `text` (shortest match, not across lines), in order.
  static std::vector<std::string> FindKeywords(const std::string& text);

  void OnChangeOriginalText(const std::string& text) override;
  std::string Replace(std::string text) override;
  void OnDestroy() override;

 private:
  void Unsubscribe();
  std::vector<std::pair<int, std::string>> m_KeyList;
  std::vector<std::pair<int, int>> subscriptions_;  // key, token
};

}  // namespace Vantic
