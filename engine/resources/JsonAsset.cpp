/*
 * Removes a leading UTF-8 byte-order mark from the text and parses the rest when data() is first
 * called.
 */
#include "engine/resources/JsonAsset.h"

#include "engine/core/Debug.h"

namespace engine {

JsonAsset::JsonAsset(std::string name, std::string text) : name_(std::move(name)), text_(std::move(text)) {
  if (text_.size() >= 3 && text_.compare(0, 3, "\xEF\xBB\xBF") == 0) text_.erase(0, 3);
}

const nlohmann::json* JsonAsset::data() const {
  if (!tried_) {
    // Set before parsing, so bad text is neither parsed nor warned about again.
    tried_ = true;
    parsed_ = JsonUtility::Parse(text_);
    if (!parsed_) Debug::LogWarningFormat("the settings asset {} is not valid JSON", name_);
  }
  return parsed_ ? &*parsed_ : nullptr;
}

}  // namespace engine
