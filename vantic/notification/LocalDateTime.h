#pragma once
// A local date and time as the device's wall clock shows it: seconds since 1970-01-01 00:00
// counted as if the local clock were UTC, so the remainder of a day is the local time of day.
// The same scale as the desktop notification plugin's clock.
#include <cmath>

namespace Vantic {

struct LocalDateTime {
  double seconds = 0;

  static constexpr double kDay = 24.0 * 60.0 * 60.0;
  /// The date and time of the given calendar day and time (no range checks beyond the calendar's).
  static LocalDateTime FromParts(int year, int month, int day, int hour, int minute, double second = 0);
  /// Local hour of the day, 0 to 23.
  int Hour() const { return static_cast<int>(std::floor(TimeOfDay() / 3600.0)); }
  /// Local minute of the hour, 0 to 59.
  int Minute() const { return static_cast<int>(std::floor(TimeOfDay() / 60.0)) % 60; }
  /// Seconds since local midnight.
  double TimeOfDay() const { return seconds - std::floor(seconds / kDay) * kDay; }

  LocalDateTime operator+(double s) const { return {seconds + s}; }
  LocalDateTime operator-(double s) const { return {seconds - s}; }
  double operator-(LocalDateTime o) const { return seconds - o.seconds; }
  auto operator<=>(const LocalDateTime&) const = default;
};

}  // namespace Vantic
