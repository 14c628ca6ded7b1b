#include "engine/net/UrlPolicy.h"

#include <arpa/inet.h>
#include <netinet/in.h>

#include <algorithm>
#include <cctype>

namespace engine {

namespace {

bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
         });
}

}  // namespace

bool UrlPolicy::IsLoopbackHost(std::string_view host) {
  if (EqualsIgnoreCase(host, "localhost")) return true;
  // The address parser reads C strings: a NUL would let "127.0.0.1\0.example" pass as its prefix.
  if (host.find('\0') != std::string_view::npos) return false;
  std::string h(host);
  if (h.size() >= 2 && h.front() == '[' && h.back() == ']') h = h.substr(1, h.size() - 2);
  // Only strict numeric forms count; anything else is a name that could resolve anywhere.
  in_addr v4{};
  if (inet_pton(AF_INET, h.c_str(), &v4) == 1) return (ntohl(v4.s_addr) >> 24) == 127;
  in6_addr v6{};
  if (inet_pton(AF_INET6, h.c_str(), &v6) == 1) {
    if (IN6_IS_ADDR_LOOPBACK(&v6)) return true;
    return IN6_IS_ADDR_V4MAPPED(&v6) && v6.s6_addr[12] == 127;
  }
  return false;
}

std::optional<std::string> UrlPolicy::Refusal(std::string_view scheme, std::string_view host) {
  if (scheme == "https") return std::nullopt;
  if (scheme == "http") {
    if (IsLoopbackHost(host)) return std::nullopt;
    return "plain http:// is refused for " + std::string(host) +
           ": requests leaving this device must use https:// (http:// is allowed only for loopback hosts)";
  }
  return "the scheme \"" + std::string(scheme) + "\" is not supported: use https://";
}

}  // namespace engine
