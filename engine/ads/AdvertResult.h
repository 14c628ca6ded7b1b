#pragma once
// How one shown advert ended, as the advert service reports it. The numbers are the service's own.
#include <string_view>

namespace engine {

enum class AdvertResult : int {
  /// Nothing was shown to the end: not ready, not initialised, or the advert broke off.
  Failed = 0,
  /// The player closed the advert before its end.
  Skipped = 1,
  /// The player watched the advert to its end.
  Finished = 2,
};

/// The result's name ("Failed", "Skipped", "Finished"; "Unknown" for any other value).
constexpr std::string_view AdvertResultName(AdvertResult r) {
  switch (r) {
    case AdvertResult::Failed: return "Failed";
    case AdvertResult::Skipped: return "Skipped";
    case AdvertResult::Finished: return "Finished";
  }
  return "Unknown";
}

}  // namespace engine
