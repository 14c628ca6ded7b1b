/*
 * Connects a replacement component to its label's shared ReplaceTextInternal and asks that object
 * to render. Awake makes the connection; until then Render does nothing and Apply returns an empty
 * string. Derived classes supply Replace and can use ReplaceAll for the substitution.
 */
#include "vantic/text/ReplaceText.h"

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"
#include "vantic/text/ReplaceTextInternal.h"

namespace Vantic {

std::string ReplaceText::GetKeyword(std::string_view keyword) {
  return std::string(KEYWORD_START) + std::string(keyword) + KEYWORD_END;
}

void ReplaceText::Awake() {
  auto* label = gameObject()->GetComponent<engine::Text>();
  if (!label) {
    engine::Debug::LogWarningFormat("{} has no text label; its keywords are not replaced", gameObject()->name());
    return;
  }
  // Must be read before Create, which adds a missing internal and would make this test true in
  // every case.
  const bool joined = gameObject()->GetComponent<ReplaceTextInternal>() != nullptr;
  m_ReplaceLabel = ReplaceTextInternal::Create(label);
  // A component joining a label whose original is already set missed that notice.
  if (joined) OnChangeOriginalText(m_ReplaceLabel->originalText());
  m_ReplaceLabel->Apply();
}

std::string ReplaceText::Apply(const std::string& newOriginalText) {
  ReplaceTextInternal* internal = m_ReplaceLabel.Get();
  if (!internal) return {};
  if (!newOriginalText.empty()) internal->SetOriginalText(newOriginalText);
  return internal->Apply();
}

void ReplaceText::Render() {
  if (auto* internal = m_ReplaceLabel.Get()) internal->Apply();
}

std::string ReplaceText::ReplaceAll(std::string text, std::string_view keyword, std::string_view value) {
  if (keyword.empty()) return text;
  // The search resumes after the inserted value, so a value containing the keyword cannot loop
  // forever: replacing "a" with "aa" in "aba" gives "aabaa".
  for (size_t at = text.find(keyword); at != std::string::npos; at = text.find(keyword, at + value.size()))
    text.replace(at, keyword.size(), value);
  return text;
}

}  // namespace Vantic
