#pragma once
// What every fuzz target shares: quiet logs (a target feeds millions of bad inputs, each of which
// is meant to be logged and refused) and a way to fail loudly on a broken promise.
#include <cstdio>
#include <cstdlib>

#include <spdlog/spdlog.h>

namespace fuzzsupport {

/// Turns the log off for the life of the process.
inline void QuietLogs() { spdlog::set_level(spdlog::level::off); }

/// Aborts (so libFuzzer keeps the input) when `ok` is false.
inline void Check(bool ok, const char* what) {
  if (ok) return;
  std::fprintf(stderr, "fuzz check failed: %s\n", what);
  std::abort();
}

}  // namespace fuzzsupport

#define FUZZ_CHECK(cond) ::fuzzsupport::Check((cond), #cond)
