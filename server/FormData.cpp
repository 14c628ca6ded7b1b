#include "server/FormData.h"

namespace server {

namespace {
int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}
}  // namespace

std::optional<std::string> DecodeFormComponent(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    char c = text[i];
    if (c == '+') {
      out.push_back(' ');
    } else if (c == '%') {
      if (i + 2 >= text.size()) return std::nullopt;
      int hi = HexValue(text[i + 1]), lo = HexValue(text[i + 2]);
      if (hi < 0 || lo < 0) return std::nullopt;
      out.push_back(static_cast<char>(hi * 16 + lo));
      i += 2;
    } else {
      out.push_back(c);
    }
  }
  return out;
}

std::optional<FormData> FormData::Parse(std::string_view body, size_t max_fields) {
  FormData form;
  size_t pos = 0;
  while (pos <= body.size() && !body.empty()) {
    size_t amp = body.find('&', pos);
    if (amp == std::string_view::npos) amp = body.size();
    std::string_view part = body.substr(pos, amp - pos);
    pos = amp + 1;
    if (!part.empty()) {
      size_t eq = part.find('=');
      auto key = DecodeFormComponent(part.substr(0, eq));
      auto value = DecodeFormComponent(eq == std::string_view::npos ? std::string_view{} : part.substr(eq + 1));
      if (!key || !value || key->empty()) return std::nullopt;
      if (form.Find(*key)) return std::nullopt;
      if (form.fields_.size() >= max_fields) return std::nullopt;
      form.fields_.emplace_back(std::move(*key), std::move(*value));
    }
    if (amp == body.size()) break;
  }
  return form;
}

const std::string* FormData::Find(std::string_view key) const {
  for (const auto& [k, v] : fields_)
    if (k == key) return &v;
  return nullptr;
}

std::string FormData::Canonical() const {
  std::string out;
  for (const auto& [k, v] : fields_) {
    out += std::to_string(k.size()) + ':' + k + std::to_string(v.size()) + ':' + v;
  }
  return out;
}

}  // namespace server
