/*
 * Finds keywords in the original text, maps their names to runtime value keys and subscribes to
 * each key. A changed value calls Render, which comes back through Replace to fill in the current
 * values. m_KeyList and subscriptions_ are built and cleared together, so both describe the latest
 * original text.
 */
#include "vantic/text/ReplaceTextRuntimeValue.h"

#include <algorithm>

#include "engine/core/Ref.h"
#include "vantic/text/RuntimeValue.h"
#include "vantic/text/RuntimeValueSetting.h"

namespace Vantic {

std::vector<std::string> ReplaceTextRuntimeValue::FindKeywords(const std::string& text) {
  // The pattern "\[%.+?\]": at least one character that is not a line break, then the first "]".
  std::vector<std::string> found;
  size_t from = 0;
  while ((from = text.find(KEYWORD_START, from)) != std::string::npos) {
    size_t body = from + 2;
    size_t end = std::string::npos;
    // Requiring i > body means "[%]" alone is no keyword, while "[%]]" matches with the name "]".
    for (size_t i = body; i < text.size() && text[i] != '\n'; ++i)
      if (text[i] == ']' && i > body) {
        end = i;
        break;
      }
    if (end == std::string::npos) {
      ++from;  // no keyword starts here; one may start inside
      continue;
    }
    found.push_back(text.substr(from, end + 1 - from));
    from = end + 1;
  }
  return found;
}

void ReplaceTextRuntimeValue::OnChangeOriginalText(const std::string& text) {
  // Starts afresh, so keys that appear only in the old text stop triggering renders.
  Unsubscribe();
  for (const std::string& keyword : FindKeywords(text)) {
    // Drops the leading "[%" and the closing "]": "[%Gold]" has 7 characters, so 4 are taken from
    // position 2, giving "Gold".
    const std::string name = keyword.substr(2, keyword.size() - 3);
    const RuntimeValueSetting::ValueData* data = RuntimeValueSetting::Find(name);
    if (!data || data->id == 0) continue;
    const int id = data->id;
    // A repeated keyword needs one entry only, since ReplaceAll fills every occurrence, and one
    // subscription avoids rendering twice per change.
    if (std::any_of(m_KeyList.begin(), m_KeyList.end(), [id](const auto& k) { return k.first == id; })) continue;
    m_KeyList.emplace_back(id, keyword);
    engine::Ref<ReplaceTextRuntimeValue> self(this);
    subscriptions_.emplace_back(id, RuntimeValue::AddChanged(id, [self] {
                                  if (self) self->Render();
                                }));
  }
}

std::string ReplaceTextRuntimeValue::Replace(std::string text) {
  for (const auto& [id, keyword] : m_KeyList) text = ReplaceAll(std::move(text), keyword, RuntimeValue::Get<std::string>(id));
  return text;
}

void ReplaceTextRuntimeValue::OnDestroy() { Unsubscribe(); }

void ReplaceTextRuntimeValue::Unsubscribe() {
  for (const auto& [id, token] : subscriptions_) RuntimeValue::RemoveChanged(id, token);
  subscriptions_.clear();
  m_KeyList.clear();
}

}  // namespace Vantic
