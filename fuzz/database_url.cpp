// The database-URL redaction, checked against the PostgreSQL client library's own parser: the
// password libpq reads from the URL never survives RedactDatabaseUrl or RedactSecrets, and
// redaction stays linear in its input.
#include <libpq-fe.h>

#include <cstddef>
#include <cstdint>
#include <string>

#include "FuzzSupport.h"
#include "server/DatabaseUrl.h"

namespace {

// The password libpq reads ("" when none or when it cannot parse the string).
std::string LibpqPassword(const std::string& url) {
  char* error = nullptr;
  PQconninfoOption* options = PQconninfoParse(url.c_str(), &error);
  PQfreemem(error);
  std::string password;
  if (options) {
    for (PQconninfoOption* o = options; o->keyword; ++o)
      if (std::string_view(o->keyword) == "password" && o->val) password = o->val;
    PQconninfoFree(options);
  }
  return password;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string url(reinterpret_cast<const char*>(data), size);
  if (url.find('\0') != std::string::npos) return 0;  // libpq reads C strings
  const std::string password = LibpqPassword(url);
  const std::string shown = server::RedactDatabaseUrl(url);
  const std::string message = server::RedactSecrets("cannot open " + url + " (" + password + ")", url);
  FUZZ_CHECK(message.size() <= 4 * (url.size() + password.size()) + 64);
  if (password.empty()) return 0;
  // What the shown URL still gives libpq is never the password.
  FUZZ_CHECK(LibpqPassword(shown) != password);
  // Every spelling of the password is masked in a message. The mask's own stars can spell a
  // password made of stars together with the text beside them, so the check reads each mask as
  // one character that no password holds.
  if (password.find('*') != std::string::npos) return 0;
  std::string masked = message;
  for (size_t at = masked.find("***"); at != std::string::npos; at = masked.find("***", at + 1))
    masked.replace(at, 3, "\x01");
  bool harmless = password.find('\x01') != std::string::npos ||
                  std::string("cannot open ()").find(password) != std::string::npos;
  FUZZ_CHECK(harmless || masked.find(password) == std::string::npos);
  return 0;
}

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzzsupport::QuietLogs();
  return 0;
}
