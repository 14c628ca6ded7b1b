#include "server/RequestLog.h"

#include <fmt/format.h>

#include "server/ReplyCode.h"
#include "server/rules/Endpoints.h"

namespace server {

namespace {

constexpr size_t kMaxLoggedPath = 64;
// A run of this many letters and digits could be an identifier or a token pasted into a path.
constexpr size_t kMaskedRun = 16;

std::string_view LoggedMethod(std::string_view m) {
  for (std::string_view known : {"GET", "POST", "HEAD", "PUT", "DELETE", "OPTIONS", "PATCH"})
    if (m == known) return known;
  return "?";
}

// Escapes everything that is not printable ASCII, and the quote and backslash that delimit it.
std::string Escaped(std::string_view text) {
  std::string out;
  for (unsigned char c : text) {
    if (c < 0x20 || c >= 0x7f || c == '"' || c == '\\')
      out += fmt::format("\\x{:02x}", c);
    else
      out += static_cast<char>(c);
  }
  return out;
}

bool IsAlnum(char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

// Long runs of letters and digits become "<N chars>": a path is outside input and may hold an
// identifier or a token, which the log never shows.
std::string Masked(std::string_view text) {
  std::string out;
  for (size_t i = 0; i < text.size();) {
    size_t j = i;
    while (j < text.size() && IsAlnum(text[j])) ++j;
    if (j - i >= kMaskedRun) {
      out += fmt::format("<{} chars>", j - i);
    } else {
      out.append(text.substr(i, j - i));
    }
    if (j < text.size()) out += text[j++];
    i = j;
  }
  return out;
}

}  // namespace

std::string LoggedPath(std::string_view path) {
  if (path == "/healthz" || path == "/metrics" || path == "/content/catalogue") return std::string(path);
  // A content file's name comes from the server's own catalogue; the hash part is masked anyway.
  if (path.substr(0, 15) == "/content/files/") return "/content/files/...";
  if (!path.empty() && path[0] == '/')
    if (const EndpointHandler* e = FindEndpoint(path.substr(1))) return "/" + std::string(e->path());
  bool cut = path.size() > kMaxLoggedPath;
  return "unknown path \"" + Escaped(Masked(path.substr(0, kMaxLoggedPath))) + (cut ? "\"..." : "\"");
}

std::string_view MetricsEndpointName(std::string_view path) {
  if (path == "/healthz") return "healthz";
  if (path == "/metrics") return "metrics";
  if (!path.empty() && path[0] == '/')
    if (const EndpointHandler* e = FindEndpoint(path.substr(1))) return e->path();
  return "other";
}

std::string FormatRequestLog(const RequestLogEntry& e) {
  std::string code = std::to_string(e.code);
  if (e.code != 0) code += fmt::format(" {}", ReplyCodeName(static_cast<ReplyCode>(e.code)));
  return fmt::format("server: {} {} peer={} http={} code={} {:.2f}ms", LoggedMethod(e.method), LoggedPath(e.path),
                     Escaped(e.peer), e.http_status, code, e.milliseconds);
}

}  // namespace server
