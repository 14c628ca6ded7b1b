#pragma once
// The server's time zone: turns instants into the local dates and times that replies carry
// ("ad_time", "server_time") and that the daily advert count resets by. Either the system's zone
// or a named zone read from the system's zone database (TZif files), so a named zone never
// touches the process-wide TZ setting that the embedding game also relies on.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace server {

class TimeZone {
 public:
  /// The system's zone (what localtime uses).
  static TimeZone System();
  /// A named zone such as "Asia/Tokyo" or "UTC"; nullopt (with the reason in `error`) when the
  /// name is not a plain zone name or no readable zone file has it.
  static std::optional<TimeZone> Load(std::string_view name, std::string* error = nullptr);
  /// A zone parsed from TZif bytes (for tests and for Load).
  static std::optional<TimeZone> FromTzif(std::string_view name, std::string_view bytes);

  /// Offset from UTC in seconds at `unix_seconds`.
  int64_t OffsetAt(int64_t unix_seconds) const;
  /// "YYYY-MM-DD HH:MM:SS" local time.
  std::string FormatDateTime(int64_t unix_seconds) const;
  /// "YYYY-MM-DD" local date.
  std::string FormatDate(int64_t unix_seconds) const;
  /// The zone's name ("system" for the system zone).
  const std::string& name() const { return name_; }

  struct Rule;  // the zone's rule for instants past its last listed transition

 private:
  TimeZone() = default;
  std::string name_;
  bool system_ = false;
  std::vector<int64_t> transitions_;   // UTC instants, ascending
  std::vector<int32_t> offsets_;       // offset in effect from each transition on
  int32_t initial_offset_ = 0;         // before the first transition
  std::shared_ptr<const Rule> rule_;   // may be null
};

}  // namespace server
