#pragma once
// A text or binary file from the packaged resources or a bundle (.txt, .json, .bytes, .csv,
// .xml, .yaml, .html): its bytes as stored, and its text.
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class TextAsset {
 public:
  TextAsset(std::string name, std::vector<uint8_t> bytes);
  /// Where the asset came from (resource path or bundle entry).
  const std::string& name() const { return name_; }
  /// The bytes exactly as stored.
  std::span<const uint8_t> bytes() const { return bytes_; }
  /// The bytes read as UTF-8 text, without a leading byte-order mark.
  std::string_view text() const;

 private:
  std::string name_;
  std::vector<uint8_t> bytes_;
};

}  // namespace engine
