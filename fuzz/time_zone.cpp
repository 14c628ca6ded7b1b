// The zone-file (TZif) parser and its footer rule: any bytes are refused or give a zone whose
// offsets and dates can be asked for any instant.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>

#include "FuzzSupport.h"
#include "server/TimeZone.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string_view bytes(reinterpret_cast<const char*>(data), size);
  auto zone = server::TimeZone::FromTzif("fuzz", bytes);
  if (!zone) return 0;
  // Instants a server meets: around now, and far out where the footer rule applies.
  for (int64_t t : {int64_t{0}, int64_t{1780315200}, int64_t{4118688000}, int64_t{-2208988800}, int64_t{253402300799}}) {
    int64_t offset = zone->OffsetAt(t);
    FUZZ_CHECK(offset > -200000 && offset < 200000);
    (void)zone->FormatDateTime(t);
    (void)zone->FormatDate(t);
  }
  return 0;
}

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzzsupport::QuietLogs();
  return 0;
}
