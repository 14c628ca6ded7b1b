#pragma once
// Which addresses a web request may use. Only https:// goes off the device; plain http:// is for
// a server on this machine (the embedded game server, tests).
#include <optional>
#include <string>
#include <string_view>

namespace engine {

class UrlPolicy {
 public:
  /// True for "localhost", 127.0.0.0/8 and ::1 (with or without brackets, also as ::ffff:127.x).
  static bool IsLoopbackHost(std::string_view host);
  /// Why a request to scheme + host must not be sent, or nullopt when it may.
  /// `scheme` is expected in lower case, as URL parsers report it.
  static std::optional<std::string> Refusal(std::string_view scheme, std::string_view host);
};

}  // namespace engine
