#include "server/DatabaseUrl.h"

#include <algorithm>
#include <cctype>

namespace server {
namespace {

constexpr std::string_view kMask = "***";

struct Span {
  size_t begin = 0, end = 0;  // [begin, end) of a password inside the URL
};

bool StartsWith(std::string_view s, std::string_view prefix) { return s.substr(0, prefix.size()) == prefix; }

// Where the passwords are: the user information of a URI and its "password" query parameter, or
// the "password" keyword of a "key=value" string.
std::vector<Span> FindPasswords(std::string_view url) {
  std::vector<Span> spans;
  if (StartsWith(url, "postgres://") || StartsWith(url, "postgresql://")) {
    size_t start = url.find("://") + 3;
    size_t end = url.find_first_of("/?", start);
    if (end == std::string_view::npos) end = url.size();
    std::string_view authority = url.substr(start, end - start);
    size_t at = authority.rfind('@');
    if (at != std::string_view::npos) {
      size_t colon = authority.find(':');
      if (colon < at) spans.push_back({start + colon + 1, start + at});
    }
    size_t query = url.find('?', start);
    while (query != std::string_view::npos) {
      size_t key = query + 1;
      size_t amp = url.find('&', key);
      size_t stop = amp == std::string_view::npos ? url.size() : amp;
      std::string_view pair = url.substr(key, stop - key);
      if (StartsWith(pair, "password=")) spans.push_back({key + 9, stop});
      query = amp;
    }
    return spans;
  }
  // key = value pairs; values may be single-quoted with backslash escapes.
  size_t i = 0;
  while (i < url.size()) {
    while (i < url.size() && std::isspace(static_cast<unsigned char>(url[i]))) ++i;
    size_t key = i;
    while (i < url.size() && url[i] != '=' && !std::isspace(static_cast<unsigned char>(url[i]))) ++i;
    std::string_view name = url.substr(key, i - key);
    while (i < url.size() && std::isspace(static_cast<unsigned char>(url[i]))) ++i;
    if (i >= url.size() || url[i] != '=') break;
    ++i;
    while (i < url.size() && std::isspace(static_cast<unsigned char>(url[i]))) ++i;
    size_t value = i;
    if (i < url.size() && url[i] == '\'') {
      ++i;
      while (i < url.size() && url[i] != '\'') i += url[i] == '\\' ? 2 : 1;
      i = std::min(i + 1, url.size());
    } else {
      while (i < url.size() && !std::isspace(static_cast<unsigned char>(url[i]))) ++i;
    }
    if (name == "password") spans.push_back({value, i});
  }
  return spans;
}

std::string PercentDecode(std::string_view s) {
  auto hex = [](char c) -> int {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
  };
  std::string out;
  for (size_t i = 0; i < s.size(); ++i) {
    if (s[i] == '%' && i + 2 < s.size() && hex(s[i + 1]) >= 0 && hex(s[i + 2]) >= 0) {
      out.push_back(static_cast<char>(hex(s[i + 1]) * 16 + hex(s[i + 2])));
      i += 2;
    } else {
      out.push_back(s[i]);
    }
  }
  return out;
}

void ReplaceAll(std::string& text, std::string_view what, std::string_view with) {
  if (what.empty()) return;
  for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + with.size()))
    text.replace(at, what.size(), with);
}

}  // namespace

std::string RedactDatabaseUrl(std::string_view url) {
  std::string out;
  size_t from = 0;
  for (const Span& s : FindPasswords(url)) {
    out.append(url.substr(from, s.begin - from));
    out.append(kMask);
    from = s.end;
  }
  out.append(url.substr(from));
  return out;
}

std::vector<std::string> DatabaseUrlSecrets(std::string_view url) {
  std::vector<std::string> secrets;
  for (const Span& s : FindPasswords(url)) {
    std::string raw(url.substr(s.begin, s.end - s.begin));
    if (raw.size() >= 2 && raw.front() == '\'' && raw.back() == '\'') raw = raw.substr(1, raw.size() - 2);
    if (raw.empty()) continue;
    std::string decoded = PercentDecode(raw);
    secrets.push_back(raw);
    if (decoded != raw && !decoded.empty()) secrets.push_back(decoded);
  }
  return secrets;
}

std::string RedactSecrets(std::string text, std::string_view url) {
  auto secrets = DatabaseUrlSecrets(url);
  if (secrets.empty()) return text;
  ReplaceAll(text, url, RedactDatabaseUrl(url));
  // Longest first, so a secret that contains another is not left half shown.
  std::sort(secrets.begin(), secrets.end(), [](const std::string& a, const std::string& b) { return a.size() > b.size(); });
  for (const auto& s : secrets) ReplaceAll(text, s, kMask);
  return text;
}

}  // namespace server
