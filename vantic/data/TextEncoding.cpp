/*
 * Converts between UTF-8 and UTF-16 one code point at a time, replacing malformed input instead of
 * stopping. FromUtf16 looks at the leading bytes and hands the rest to FromUtf8 or DecodeUtf16.
 * FromUtf8 and ToUtf16LE both read through NextUtf8, so they treat bad sequences alike. Nothing is
 * kept between calls.
 */
#include "vantic/data/TextEncoding.h"

#include "engine/core/Utf8.h"

namespace Vantic {

namespace {

constexpr char32_t kReplacement = 0xFFFD;

using engine::AppendUtf8;

// Decodes one UTF-8 code point at `i` (advancing it); overlong forms, surrogates and values past
// U+10FFFF are malformed.
char32_t NextUtf8(std::span<const uint8_t> s, size_t& i) {
  // The caller guarantees i < s.size(). The lead byte is consumed before any check, so every call
  // advances and the callers' loops end even on garbage.
  uint8_t b = s[i++];
  if (b < 0x80) return b;
  int extra = 0;
  char32_t c = 0;
  char32_t min = 0;
  if ((b & 0xE0) == 0xC0) {
    // `min` is the smallest value that needs this many bytes: C0 80 decodes to 0, which is below
    // 0x80, and is rejected as overlong.
    extra = 1, c = b & 0x1F, min = 0x80;
  } else if ((b & 0xF0) == 0xE0) {
    extra = 2, c = b & 0x0F, min = 0x800;
  } else if ((b & 0xF8) == 0xF0) {
    extra = 3, c = b & 0x07, min = 0x10000;
  } else {
    return kReplacement;
  }
  for (int k = 0; k < extra; ++k) {
    // The byte that breaks a sequence is not consumed, so it starts the next one: E3 81 41 gives
    // one U+FFFD and then "A".
    if (i >= s.size() || (s[i] & 0xC0) != 0x80) return kReplacement;
    c = (c << 6) | (s[i++] & 0x3F);
  }
  if (c < min || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) return kReplacement;
  return c;
}

std::string DecodeUtf16(std::span<const uint8_t> b, bool bigEndian) {
  std::string out;
  out.reserve(b.size());
  auto unit = [&](size_t i) -> char16_t {
    return bigEndian ? static_cast<char16_t>((b[i] << 8) | b[i + 1]) : static_cast<char16_t>(b[i] | (b[i + 1] << 8));
  };
  size_t i = 0;
  while (i + 1 < b.size()) {
    char16_t u = unit(i);
    i += 2;
    if (u >= 0xD800 && u <= 0xDBFF) {
      if (i + 1 < b.size()) {
        char16_t low = unit(i);
        if (low >= 0xDC00 && low <= 0xDFFF) {
          i += 2;
          // Each surrogate carries ten bits: D83D DE00 gives 0x10000 + (0x3D << 10) + 0x200 =
          // 0x1F600.
          AppendUtf8(out, 0x10000 + ((static_cast<char32_t>(u) - 0xD800) << 10) + (low - 0xDC00));
          continue;
        }
      }
      // Only the high surrogate is used up here; the unit after it is decoded on its own in the
      // next round.
      AppendUtf8(out, kReplacement);
    } else if (u >= 0xDC00 && u <= 0xDFFF) {
      AppendUtf8(out, kReplacement);
    } else {
      AppendUtf8(out, u);
    }
  }
  if (i < b.size()) AppendUtf8(out, kReplacement);  // half a code unit at the end
  return out;
}

}  // namespace

std::vector<uint8_t> TextEncoding::ToUtf16LE(std::string_view utf8, bool withBom) {
  std::vector<uint8_t> out;
  // One UTF-8 byte yields at most two output bytes, and the extra 2 is room for the byte-order
  // mark.
  out.reserve(utf8.size() * 2 + 2);
  if (withBom) out.insert(out.end(), {0xFF, 0xFE});
  auto put = [&](char16_t u) {
    out.push_back(static_cast<uint8_t>(u & 0xFF));
    out.push_back(static_cast<uint8_t>(u >> 8));
  };
  std::span<const uint8_t> s(reinterpret_cast<const uint8_t*>(utf8.data()), utf8.size());
  size_t i = 0;
  while (i < s.size()) {
    char32_t c = NextUtf8(s, i);
    if (c >= 0x10000) {
      c -= 0x10000;
      put(static_cast<char16_t>(0xD800 + (c >> 10)));
      put(static_cast<char16_t>(0xDC00 + (c & 0x3FF)));
    } else {
      put(static_cast<char16_t>(c));
    }
  }
  return out;
}

std::string TextEncoding::FromUtf16(std::span<const uint8_t> b) {
  // The mark is passed along because FromUtf8 drops it itself.
  if (b.size() >= 3 && b[0] == 0xEF && b[1] == 0xBB && b[2] == 0xBF) return FromUtf8(b);
  if (b.size() >= 2 && b[0] == 0xFF && b[1] == 0xFE) return DecodeUtf16(b.subspan(2), false);
  if (b.size() >= 2 && b[0] == 0xFE && b[1] == 0xFF) return DecodeUtf16(b.subspan(2), true);
  return DecodeUtf16(b, false);
}

std::string TextEncoding::FromUtf8(std::span<const uint8_t> b) {
  if (b.size() >= 3 && b[0] == 0xEF && b[1] == 0xBB && b[2] == 0xBF) b = b.subspan(3);
  std::string out;
  out.reserve(b.size());
  size_t i = 0;
  while (i < b.size()) AppendUtf8(out, NextUtf8(b, i));
  return out;
}

}  // namespace Vantic
