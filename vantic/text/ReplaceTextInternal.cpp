/*
 * Keeps a label's original text and writes the rendered form into the label. SetOriginalText only
 * stores and notifies; the label changes when Apply or Reset runs. Apply starts from the stored
 * original each time, so keywords survive earlier renderings.
 */
#include "vantic/text/ReplaceTextInternal.h"

#include "engine/core/GameObject.h"
#include "vantic/text/ReplaceText.h"

namespace Vantic {

ReplaceTextInternal* ReplaceTextInternal::Create(engine::Text* label) {
  if (!label) return nullptr;
  engine::GameObject* obj = label->gameObject();
  if (auto* existing = obj->GetComponent<ReplaceTextInternal>()) return existing;
  auto* internal = obj->AddComponent<ReplaceTextInternal>();
  internal->label_ = label;
  // The stored original is still empty here, so a label with text notifies the components already
  // on the object, while an empty label sends no notice.
  internal->SetOriginalText(label->text());
  return internal;
}

void ReplaceTextInternal::SetOriginalText(std::string text) {
  // An unchanged text sends no notice, which spares components from rebuilding their keyword
  // lists.
  if (text == m_OriginalText) return;
  m_OriginalText = std::move(text);
  // Each component may re-read its keywords; copy the text, a handler could change it again.
  const std::string notice = m_OriginalText;
  for (ReplaceText* r : gameObject()->GetComponents<ReplaceText>()) r->OnChangeOriginalText(notice);
}

std::string ReplaceTextInternal::Reset(const std::optional<std::string>& newOriginalText) {
  if (newOriginalText) SetOriginalText(*newOriginalText);
  engine::Text* l = label();
  if (!l) return {};
  l->SetText(m_OriginalText);
  return l->text();
}

std::string ReplaceTextInternal::Apply() {
  engine::Text* l = label();
  if (!l) return {};
  l->SetText(ConvertReplaceLabels(m_OriginalText));
  return l->text();
}

std::string ReplaceTextInternal::ConvertReplaceLabels(std::string text) const {
  // Each component receives the previous one's output, so a keyword inserted by an earlier
  // component can still be replaced by a later one.
  for (ReplaceText* r : gameObject()->GetComponents<ReplaceText>()) text = r->Replace(std::move(text));
  return text;
}

}  // namespace Vantic
