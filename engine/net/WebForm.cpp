/*
 * Collects name and value pairs and joins them into a form body, escaping each part separately so
 * that a literal '&' or '=' cannot be taken for a separator.
 */
#include "engine/net/WebForm.h"

namespace engine {

void WebForm::AddField(std::string name, std::string value) { fields_.emplace_back(std::move(name), std::move(value)); }

void WebForm::AddField(std::string name, long long value) { AddField(std::move(name), std::to_string(value)); }

std::string WebForm::Encode() const {
  std::string body;
  for (const auto& [name, value] : fields_) {
    // The '=' added for each field makes the body non-empty even after a blank name and value.
    if (!body.empty()) body += '&';
    body += Escape(name);
    body += '=';
    body += Escape(value);
  }
  return body;
}

std::string WebForm::Escape(std::string_view text) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string out;
  out.reserve(text.size() * 3);
  // Unsigned, so bytes from 0x80 up give valid table indexes: 0xC3 splits into 12 and 3, written
  // %C3.
  for (unsigned char c : text) {
    bool unreserved = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' ||
                      c == '.' || c == '_' || c == '~';
    if (unreserved) {
      out += static_cast<char>(c);
    } else if (c == ' ') {
      out += '+';
    } else {
      out += '%';
      out += kHex[c >> 4];
      out += kHex[c & 0x0F];
    }
  }
  return out;
}

}  // namespace engine
