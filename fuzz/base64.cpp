// Base64 text (how the preference store keeps byte values): any text is refused or decoded, and
// decoded bytes encode to text that decodes to them again.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "FuzzSupport.h"
#include "game/data/Base64.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string_view text(reinterpret_cast<const char*>(data), size);
  auto bytes = Base64::Decode(text);
  if (bytes) {
    auto again = Base64::Decode(Base64::Encode(*bytes));
    FUZZ_CHECK(again && *again == *bytes);
  }
  auto round = Base64::Decode(Base64::Encode(std::span<const uint8_t>(data, size)));
  FUZZ_CHECK(round && round->size() == size && std::equal(round->begin(), round->end(), data));
  return 0;
}

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzzsupport::QuietLogs();
  return 0;
}
