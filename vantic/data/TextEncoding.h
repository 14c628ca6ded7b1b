#pragma once
// UTF-8 text to and from UTF-16 bytes, the form the library's text files are stored in.
// Input is never trusted: a malformed sequence becomes U+FFFD instead of failing.
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace Vantic {

class TextEncoding {
 public:
  /// UTF-16 little-endian bytes of `utf8`, with the byte-order mark FF FE in front when asked.
  static std::vector<uint8_t> ToUtf16LE(std::string_view utf8, bool withBom = true);
  /// Text read the way a UTF-16 reader does: a byte-order mark picks UTF-8, UTF-16 LE or
  /// UTF-16 BE (and is dropped); without one the bytes are UTF-16 LE. A trailing odd byte and
  /// unpaired surrogates become U+FFFD.
  static std::string FromUtf16(std::span<const uint8_t> bytes);
  /// UTF-8 bytes as text, a leading byte-order mark dropped and malformed sequences replaced.
  static std::string FromUtf8(std::span<const uint8_t> bytes);
};

}  // namespace Vantic
