// The NRBF list decoder (the picture book's badge lists in the preference store): any bytes are
// refused or read, and what reads writes back to bytes that read the same.
#include <cstddef>
#include <cstdint>
#include <span>

#include "FuzzSupport.h"
#include "game/data/NrbfIntList.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string why;
  auto list = NrbfIntList::Read(std::span<const uint8_t>(data, size), &why);
  if (!list) return 0;
  auto again = NrbfIntList::Read(NrbfIntList::Write(*list));
  FUZZ_CHECK(again && *again == *list);
  return 0;
}

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzzsupport::QuietLogs();
  return 0;
}
