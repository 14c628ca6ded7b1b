#include "server/DatabaseUrl.h"

#include <libpq-fe.h>

#include <algorithm>
#include <cctype>
#include <memory>
#include <optional>

namespace server {
namespace {

constexpr std::string_view kMask = "***";

struct Span {
  size_t begin = 0, end = 0;  // [begin, end) of a password as written inside the URL
};

bool StartsWith(std::string_view s, std::string_view prefix) { return s.substr(0, prefix.size()) == prefix; }

bool IsUri(std::string_view url) { return StartsWith(url, "postgres://") || StartsWith(url, "postgresql://"); }

// The password the client library itself reads from `url`: nullopt when it cannot parse the
// string at all (it would then refuse to connect), "" when the string holds no password.
std::optional<std::string> LibraryPassword(const std::string& url) {
  char* error = nullptr;
  std::unique_ptr<PQconninfoOption, decltype(&PQconninfoFree)> options(PQconninfoParse(url.c_str(), &error),
                                                                        &PQconninfoFree);
  PQfreemem(error);  // may quote the string: never shown
  if (!options) return std::nullopt;
  std::string password;
  for (PQconninfoOption* o = options.get(); o->keyword; ++o)
    if (std::string_view(o->keyword) == "password" && o->val) password = o->val;
  return password;
}

// Where the password entries stand in the text, read the way the client library reads them: in a
// URI the user information runs up to the first '@' before the first '/' (a '?' or '#' does not
// end it), and every "password" query parameter; in a "key=value" string, every "password" value,
// quoted or not, with backslash escapes in both forms. The spans are only where to cut: whether
// they really hold what the library reads is checked against the library afterwards.
std::vector<Span> FindPasswordSpans(std::string_view url) {
  std::vector<Span> spans;
  if (IsUri(url)) {
    size_t start = url.find("://") + 3;
    size_t stop = url.find_first_of("@/", start);
    if (stop != std::string_view::npos && url[stop] == '@') {
      size_t colon = url.find(':', start);
      if (colon < stop) spans.push_back({colon + 1, stop});
    }
    size_t query = url.find('?', stop == std::string_view::npos ? start : stop);
    while (query != std::string_view::npos) {
      size_t key = query + 1;
      size_t amp = url.find('&', key);
      size_t end = amp == std::string_view::npos ? url.size() : amp;
      if (StartsWith(url.substr(key, end - key), "password=")) spans.push_back({key + 9, end});
      query = amp;
    }
    return spans;
  }
  auto space = [&](size_t i) { return std::isspace(static_cast<unsigned char>(url[i])) != 0; };
  size_t i = 0;
  while (i < url.size()) {
    while (i < url.size() && space(i)) ++i;
    size_t key = i;
    while (i < url.size() && url[i] != '=' && !space(i)) ++i;
    std::string_view name = url.substr(key, i - key);
    while (i < url.size() && space(i)) ++i;
    if (i >= url.size() || url[i] != '=') break;
    ++i;
    while (i < url.size() && space(i)) ++i;
    size_t value = i;
    if (i < url.size() && url[i] == '\'') {
      ++i;
      while (i < url.size() && url[i] != '\'') i += url[i] == '\\' ? 2 : 1;
      i = std::min(i + 1, url.size());
    } else {
      while (i < url.size() && !space(i)) i += url[i] == '\\' ? 2 : 1;
      i = std::min(i, url.size());
    }
    if (name == "password") spans.push_back({value, i});
  }
  return spans;
}

std::string Cut(std::string_view url, const std::vector<Span>& spans) {
  std::string out;
  size_t from = 0;
  for (const Span& s : spans) {
    out.append(url.substr(from, s.begin - from));
    out.append(kMask);
    from = s.end;
  }
  out.append(url.substr(from));
  return out;
}

// What a URL the redaction cannot vouch for is shown as: its scheme only.
std::string Withheld(std::string_view url) {
  return IsUri(url) ? std::string(url.substr(0, url.find("://") + 3)) + std::string(kMask) : std::string(kMask);
}

struct Redaction {
  std::string shown;                 // the URL with its passwords masked
  std::vector<std::string> secrets;  // the password the library reads, and how the URL spells it
};

Redaction Redact(std::string_view url) {
  const std::string text(url);
  auto password = LibraryPassword(text);
  if (!password) return {Withheld(url), {}};
  auto spans = FindPasswordSpans(url);
  if (password->empty() && spans.empty()) return {text, {}};
  Redaction r{Cut(url, spans), {}};
  // The cut must leave the library nothing of the password: it reads "***" or none at all.
  auto left = LibraryPassword(r.shown);
  if (!left || (!left->empty() && *left != kMask))
    return {Withheld(url), password->empty() ? std::vector<std::string>{} : std::vector<std::string>{*password}};
  if (!password->empty()) r.secrets.push_back(*password);
  for (const Span& s : spans) {
    std::string raw(url.substr(s.begin, s.end - s.begin));
    if (raw.size() >= 2 && raw.front() == '\'' && raw.back() == '\'') raw = raw.substr(1, raw.size() - 2);
    if (!raw.empty()) r.secrets.push_back(std::move(raw));
  }
  // Longest first, so a secret that contains another is not left half shown; each once.
  std::sort(r.secrets.begin(), r.secrets.end(),
            [](const std::string& a, const std::string& b) { return a.size() != b.size() ? a.size() > b.size() : a < b; });
  r.secrets.erase(std::unique(r.secrets.begin(), r.secrets.end()), r.secrets.end());
  return r;
}

// `text` with every occurrence of `patterns` (earlier ones win where they overlap) replaced by the
// matching replacement, in one pass: a replacement is never searched again, so a mask that
// contains a secret's characters cannot grow the text.
std::string ReplaceOnce(std::string_view text, const std::vector<std::pair<std::string, std::string>>& patterns) {
  std::vector<size_t> next(patterns.size());
  for (size_t p = 0; p < patterns.size(); ++p) next[p] = text.find(patterns[p].first);
  std::string out;
  size_t at = 0;
  while (true) {
    size_t best = std::string_view::npos, which = 0;
    for (size_t p = 0; p < patterns.size(); ++p) {
      if (next[p] != std::string_view::npos && next[p] < at) next[p] = text.find(patterns[p].first, at);
      if (next[p] < best) best = next[p], which = p;
    }
    if (best == std::string_view::npos) break;
    out.append(text.substr(at, best - at));
    out.append(patterns[which].second);
    at = best + patterns[which].first.size();
  }
  out.append(text.substr(at));
  return out;
}

}  // namespace

std::string RedactDatabaseUrl(std::string_view url) { return Redact(url).shown; }

std::vector<std::string> DatabaseUrlSecrets(std::string_view url) { return Redact(url).secrets; }

std::string RedactSecrets(std::string text, std::string_view url) {
  Redaction r = Redact(url);
  std::vector<std::pair<std::string, std::string>> masks;
  for (const auto& s : r.secrets) masks.emplace_back(s, std::string(kMask));
  // The URL itself is shown redacted, with any password it still spells elsewhere (as the user
  // name, say) masked too.
  std::string shown = ReplaceOnce(r.shown, masks);
  if (!url.empty() && shown != url) masks.insert(masks.begin(), {std::string(url), shown});
  if (masks.empty()) return text;
  return ReplaceOnce(text, masks);
}

}  // namespace server
