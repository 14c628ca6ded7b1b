// The URL policy, reached the way a web request reaches it (libcurl parses the URL, the policy
// judges its scheme and host): plain http:// is let through only for a host that really is this
// machine (the name "localhost", or a numeric address in 127.0.0.0/8, ::1 or ::ffff:127.x).
#include <arpa/inet.h>
#include <curl/curl.h>

#include <cstddef>
#include <cstdint>
#include <string>

#include "FuzzSupport.h"
#include "engine/net/UrlPolicy.h"

namespace {

// The policy's promise, told independently: is `host` this machine?
bool Loopback(std::string host) {
  if (host.find('\0') != std::string::npos) return false;
  for (auto& c : host) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  if (host == "localhost") return true;
  if (host.size() >= 2 && host.front() == '[' && host.back() == ']') host = host.substr(1, host.size() - 2);
  unsigned char a[16];
  if (inet_pton(AF_INET, host.c_str(), a) == 1) return a[0] == 127;
  if (inet_pton(AF_INET6, host.c_str(), a) != 1) return false;
  static const unsigned char one[16] = {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1};
  static const unsigned char mapped[12] = {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0xff, 0xff};
  return std::memcmp(a, one, 16) == 0 || (std::memcmp(a, mapped, 12) == 0 && a[12] == 127);
}

std::string Part(CURLU* url, CURLUPart part) {
  char* text = nullptr;
  if (curl_url_get(url, part, &text, 0) != CURLUE_OK || !text) return {};
  std::string s(text);
  curl_free(text);
  return s;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string input(reinterpret_cast<const char*>(data), size);
  // The policy on its own, with the input as a host.
  bool allowed = !engine::UrlPolicy::Refusal("http", input);
  FUZZ_CHECK(allowed == Loopback(input));
  FUZZ_CHECK(!engine::UrlPolicy::Refusal("https", input));
  // And as a web request meets it.
  if (input.find('\0') != std::string::npos) return 0;
  CURLU* url = curl_url();
  if (curl_url_set(url, CURLUPART_URL, input.c_str(), 0) == CURLUE_OK) {
    std::string scheme = Part(url, CURLUPART_SCHEME), host = Part(url, CURLUPART_HOST);
    if (!engine::UrlPolicy::Refusal(scheme, host)) FUZZ_CHECK(scheme == "https" || (scheme == "http" && Loopback(host)));
  }
  curl_url_cleanup(url);
  return 0;
}

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzzsupport::QuietLogs();
  return 0;
}
