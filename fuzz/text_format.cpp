// Text templating and the .NET-style formatter: composite formats with any arguments, numeric
// and date patterns, date parsing, keyword search and replacement, and the time texts built on
// them. Nothing throws, and the output stays proportional to the pattern.
#include <fuzzer/FuzzedDataProvider.h>

#include <cstddef>
#include <cstdint>
#include <string>

#include "FuzzSupport.h"
#include "vantic/core/DotNetFormat.h"
#include "vantic/text/ReplaceText.h"
#include "vantic/text/ReplaceTextRuntimeValue.h"
#include "vantic/text/ReplaceTextTime.h"

using Vantic::DotNetFormat;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  FuzzedDataProvider in(data, size);
  const auto number = in.ConsumeIntegral<long long>();
  const auto real = in.ConsumeFloatingPoint<double>();
  const std::string text = in.ConsumeRandomLengthString(256);
  const std::string pattern = in.ConsumeRandomLengthString(256);
  const std::string value = in.ConsumeRandomLengthString(64);
  const auto kind = in.ConsumeIntegralInRange<int>(0, 4);
  const std::string format = in.ConsumeRemainingBytesAsString();
  // Every placeholder adds at most its alignment (1000) or its value's digits (precision 99).
  const size_t bound = 1200 * (format.size() + 1);

  std::string out = DotNetFormat::Format(format, number, real, text);
  FUZZ_CHECK(out.size() <= bound + 64 * format.size());
  (void)DotNetFormat::FormatNumber(number, pattern);
  (void)DotNetFormat::FormatNumber(real, pattern);
  DotNetFormat::DateTime t;
  if (DotNetFormat::ParseDate(text, t)) FUZZ_CHECK(t.month >= 1 && t.month <= 12);
  (void)DotNetFormat::FormatDate(t, pattern);

  (void)Vantic::ReplaceText::GetKeyword(pattern);
  (void)Vantic::ReplaceTextRuntimeValue::FindKeywords(text);
  (void)Vantic::ReplaceTextTime::FormatSeconds(number, static_cast<Vantic::ReplaceTextTime::FormatType>(kind), pattern);
  return 0;
}

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzzsupport::QuietLogs();
  return 0;
}
