/*
 * Turns calendar parts into the seconds scale of LocalDateTime, with no time zone involved.
 */
#include "vantic/notification/LocalDateTime.h"

#include <chrono>

namespace Vantic {

LocalDateTime LocalDateTime::FromParts(int year, int month, int day, int hour, int minute, double second) {
  using namespace std::chrono;
  auto date = sys_days(std::chrono::year(year) / std::chrono::month(static_cast<unsigned>(month)) /
                       std::chrono::day(static_cast<unsigned>(day)));
  // Days since 1970-01-01 become seconds: for 2 January 1970, 01:30, 86400 + 3600 + 1800 gives
  // 91800.
  double s = static_cast<double>(std::chrono::duration_cast<std::chrono::seconds>(date.time_since_epoch()).count());
  return {s + hour * 3600.0 + minute * 60.0 + second};
}

}  // namespace Vantic
