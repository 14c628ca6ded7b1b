/*
 * Keeps an asset's stored bytes and views them as text.
 */
#include "engine/resources/TextAsset.h"

namespace engine {

TextAsset::TextAsset(std::string name, std::vector<uint8_t> bytes) : name_(std::move(name)), bytes_(std::move(bytes)) {}

// The view points into bytes_ past any byte-order mark, so it must not outlive the asset.
std::string_view TextAsset::text() const {
  std::string_view t(reinterpret_cast<const char*>(bytes_.data()), bytes_.size());
  if (t.size() >= 3 && t.substr(0, 3) == "\xEF\xBB\xBF") t.remove_prefix(3);
  return t;
}

}  // namespace engine
