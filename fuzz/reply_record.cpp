// The stored-reply decoder (replies kept per idempotency key in the database): any bytes are
// refused or decoded, and a decoded record encodes to bytes that decode to it again.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "FuzzSupport.h"
#include "server/ReplyRecord.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  auto record = server::ReplyRecord::Decode(std::string_view(reinterpret_cast<const char*>(data), size));
  if (!record) return 0;
  auto again = server::ReplyRecord::Decode(record->Encode());
  FUZZ_CHECK(again && *again == *record);
  return 0;
}

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzzsupport::QuietLogs();
  return 0;
}
