// The server's form parser (every request body): any body is refused or parsed, and a parsed
// form's canonical text is the same for the same fields.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "FuzzSupport.h"
#include "server/FormData.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string_view body(reinterpret_cast<const char*>(data), size);
  auto form = server::FormData::Parse(body);
  if (form) {
    auto again = server::FormData::Parse(body);
    FUZZ_CHECK(again && again->Canonical() == form->Canonical());
  }
  (void)server::DecodeFormComponent(body);
  return 0;
}

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzzsupport::QuietLogs();
  return 0;
}
