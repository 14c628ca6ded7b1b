/*
 * Turns UTC instants into local dates and times, for the system's zone or for one read from a TZif
 * file. Load checks the name, reads the file and passes its bytes to FromTzif, which fills two
 * parallel lists (transition instants and the offset each one starts) and, when the file ends in a
 * readable rule, a Rule for later instants. OffsetAt chooses between the system zone, the initial
 * offset, the lists and the rule. Both formatters add that offset to the instant and split the sum
 * with the calendar helpers here.
 */
#include "server/TimeZone.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <fstream>
#include <iterator>
#include <sstream>

namespace server {

// A POSIX TZ rule ("CET-1CEST,M3.5.0,M10.5.0/3"), the tail of a TZif file.
struct TimeZone::Rule {
  int32_t std_offset = 0;  // seconds east of UTC
  bool has_dst = false;
  int32_t dst_offset = 0;
  struct When {
    int month = 0, week = 0, weekday = 0;  // Mm.w.d
    // Stays at 02:00 when the rule gives no time, as in M3.5.0; M10.5.0/3 replaces it with 10800.
    int32_t time = 7200;                   // seconds after local midnight
  } start, end;
};

namespace {

// Days since 1970-01-01 of a civil date (proleptic Gregorian).
int64_t DaysFromCivil(int64_t y, unsigned m, unsigned d) {
  // Years are counted from March, so January and February belong to the year before and a leap day
  // falls at the year's end, where it shifts no other month.
  y -= m <= 2;
  const int64_t era = (y >= 0 ? y : y - 399) / 400;
  const unsigned yoe = static_cast<unsigned>(y - era * 400);
  // Days since March 1. The months from March on repeat a 153-day pattern every five months, so
  // January 1 gives (153 * 10 + 2) / 5 = 306.
  const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  // 400 years hold 146097 days, and 719468 is the distance from 0000-03-01 to 1970-01-01.
  return era * 146097 + static_cast<int64_t>(doe) - 719468;
}

struct Civil {
  int64_t year;
  unsigned month, day;
};

// The inverse of DaysFromCivil. For z = 0 the shifted day lies in era 4 with doe 135080, which
// gives yoe 369, doy 306 and mp 10: January 1, and the final carry turns 1969 into 1970.
Civil CivilFromDays(int64_t z) {
  z += 719468;
  const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
  const unsigned doe = static_cast<unsigned>(z - era * 146097);
  const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const int64_t y = static_cast<int64_t>(yoe) + era * 400;
  const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const unsigned mp = (5 * doy + 2) / 153;
  const unsigned d = doy - (153 * mp + 2) / 5 + 1;
  const unsigned m = mp + (mp < 10 ? 3 : -9);
  return {y + (m <= 2), m, d};
}

// C++ division truncates toward zero, so -1 / 86400 is 0; this gives -1, which puts the last
// second of 1969 on its own day.
int64_t FloorDiv(int64_t a, int64_t b) { return a / b - ((a % b != 0) && ((a < 0) != (b < 0))); }

// The offsets a zone may have, in seconds east of UTC (the zone-file format's own range, a day and
// a bit either way): anything else is damage, not a place.
constexpr int32_t kMinOffset = -89999, kMaxOffset = 93599;
bool PlausibleOffset(int64_t v) { return v >= kMinOffset && v <= kMaxOffset; }

// Reads a number of at most `max_digits` digits (so it always fits an int); false when there is
// none. Further digits are left in `s`, where the caller's grammar rejects them.
bool ParseNumber(std::string_view& s, int max_digits, int& out) {
  if (s.empty() || s[0] < '0' || s[0] > '9') return false;
  int v = 0;
  for (int digits = 0; digits < max_digits && !s.empty() && s[0] >= '0' && s[0] <= '9'; ++digits)
    v = v * 10 + (s[0] - '0'), s.remove_prefix(1);
  out = v;
  return true;
}

// Reads a POSIX offset or time: [+-]hh[:mm[:ss]]. Returns false when malformed.
bool ParseHms(std::string_view& s, int32_t& out) {
  int sign = 1;
  if (!s.empty() && (s[0] == '+' || s[0] == '-')) {
    sign = s[0] == '-' ? -1 : 1;
    s.remove_prefix(1);
  }
  int32_t parts[3] = {0, 0, 0};
  for (int i = 0; i < 3; ++i) {
    int v = 0;
    if (!ParseNumber(s, 3, v)) return i > 0;
    parts[i] = v;
    // The sign covers the whole value, not just the hours: -5:30 is -(18000 + 1800) = -19800.
    out = sign * (parts[0] * 3600 + parts[1] * 60 + parts[2]);
    if (i < 2) {
      if (s.empty() || s[0] != ':') return true;
      s.remove_prefix(1);
    }
  }
  return true;
}

// Skips a zone abbreviation, either quoted as in <+03> or at least three letters. The text is
// dropped because the rule keeps offsets alone.
bool ParseName(std::string_view& s) {
  if (!s.empty() && s[0] == '<') {
    size_t close = s.find('>');
    if (close == std::string_view::npos) return false;
    s.remove_prefix(close + 1);
    return true;
  }
  size_t n = 0;
  while (n < s.size() && ((s[n] >= 'A' && s[n] <= 'Z') || (s[n] >= 'a' && s[n] <= 'z'))) ++n;
  if (n < 3) return false;
  s.remove_prefix(n);
  return true;
}

bool ParseWhen(std::string_view& s, TimeZone::Rule::When& w) {
  if (s.empty() || s[0] != 'M') return false;  // only the month-week-day form is used in practice
  s.remove_prefix(1);
  int vals[3];
  for (int i = 0; i < 3; ++i) {
    // Month 1-12, week 1-5, weekday 0-6: two digits say all of them.
    if (!ParseNumber(s, 2, vals[i])) return false;
    if (i < 2) {
      if (s.empty() || s[0] != '.') return false;
      s.remove_prefix(1);
    }
  }
  w.month = vals[0], w.week = vals[1], w.weekday = vals[2];
  // No lower check on the weekday is needed, since ParseNumber accepts no minus sign.
  if (w.month < 1 || w.month > 12 || w.week < 1 || w.week > 5 || w.weekday > 6) return false;
  if (!s.empty() && s[0] == '/') {
    s.remove_prefix(1);
    if (!ParseHms(s, w.time)) return false;
  }
  return true;
}

// Null means the text was not fully understood; FromTzif then still returns the zone, without a
// rule. "CET-1CEST,M3.5.0,M10.5.0/3" gives std_offset 3600, dst_offset 7200 and an end time of
// 10800.
std::shared_ptr<const TimeZone::Rule> ParseRule(std::string_view s) {
  auto rule = std::make_shared<TimeZone::Rule>();
  int32_t off = 0;
  if (!ParseName(s) || !ParseHms(s, off)) return nullptr;
  rule->std_offset = -off;  // POSIX counts west as positive
  if (s.empty()) return PlausibleOffset(rule->std_offset) ? rule : nullptr;  // standard time all year
  if (!ParseName(s)) return nullptr;
  rule->has_dst = true;
  // Daylight time is one hour ahead of standard time unless the rule states its own offset.
  rule->dst_offset = rule->std_offset + 3600;
  if (!s.empty() && s[0] != ',') {
    if (!ParseHms(s, off)) return nullptr;
    rule->dst_offset = -off;
  }
  if (s.empty() || s[0] != ',') return nullptr;
  s.remove_prefix(1);
  if (!ParseWhen(s, rule->start) || s.empty() || s[0] != ',') return nullptr;
  s.remove_prefix(1);
  if (!ParseWhen(s, rule->end) || !s.empty()) return nullptr;
  if (!PlausibleOffset(rule->std_offset) || !PlausibleOffset(rule->dst_offset)) return nullptr;
  return rule;
}

// UTC instant at which `w` happens in `year`, given the offset in effect just before it.
int64_t RuleInstant(const TimeZone::Rule::When& w, int64_t year, int32_t offset_before) {
  int64_t first = DaysFromCivil(year, static_cast<unsigned>(w.month), 1);
  int first_wd = static_cast<int>(((first % 7) + 7 + 4) % 7);  // 1970-01-01 was a Thursday
  // First matching weekday of the month, then whole weeks on. M10.5.0 in 2025: October 1 is a
  // Wednesday (3), so the first Sunday is October 5; four weeks on is November 2, which the loop
  // below brings back to October 26.
  int64_t day = first + (w.weekday - first_wd + 7) % 7 + 7 * (w.week - 1);
  unsigned next_month = static_cast<unsigned>(w.month % 12 + 1);
  int64_t month_end = DaysFromCivil(w.month == 12 ? year + 1 : year, next_month, 1);
  while (day >= month_end) day -= 7;  // week 5 means the last one
  return day * 86400 + w.time - offset_before;
}

int64_t RuleOffset(const TimeZone::Rule& r, int64_t t) {
  if (!r.has_dst) return r.std_offset;
  int64_t year = CivilFromDays(FloorDiv(t + r.std_offset, 86400)).year;
  // Each change is written in the local time that it ends, so the start is converted with the
  // standard offset and the end with the daylight one.
  int64_t start = RuleInstant(r.start, year, r.std_offset);
  int64_t end = RuleInstant(r.end, year, r.dst_offset);
  // South of the equator daylight time runs over the new year, so start comes after end and the
  // two outer parts of the year are the daylight ones.
  bool dst = start < end ? (t >= start && t < end) : (t < end || t >= start);
  return dst ? r.dst_offset : r.std_offset;
}

uint32_t Be32(const unsigned char* p) {
  return (uint32_t{p[0]} << 24) | (uint32_t{p[1]} << 16) | (uint32_t{p[2]} << 8) | uint32_t{p[3]};
}
int64_t Be64(const unsigned char* p) {
  return static_cast<int64_t>((uint64_t{Be32(p)} << 32) | uint64_t{Be32(p + 4)});
}

// The name becomes part of a file path in Load, so it must not be absolute or climb out of the
// zone directory.
bool ValidZoneName(std::string_view name) {
  if (name.empty() || name.size() > 64 || name[0] == '/' || name.find("..") != std::string_view::npos) return false;
  for (char c : name)
    if (!((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' || c == '+' ||
          c == '-' || c == '/'))
      return false;
  return true;
}

}  // namespace

TimeZone TimeZone::System() {
  TimeZone z;
  z.name_ = "system";
  z.system_ = true;
  return z;
}

std::optional<TimeZone> TimeZone::Load(std::string_view name, std::string* error) {
  auto fail = [&](std::string why) -> std::optional<TimeZone> {
    if (error) *error = std::move(why);
    return std::nullopt;
  };
  if (!ValidZoneName(name)) return fail("not a zone name (letters, digits, '_', '+', '-' and '/' only)");
  // An empty TZDIR counts as unset.
  const char* dir = std::getenv("TZDIR");
  std::string path = std::string(dir && *dir ? dir : "/usr/share/zoneinfo") + "/" + std::string(name);
  std::ifstream in(path, std::ios::binary);
  if (!in) return fail("no zone file " + path);
  std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  auto zone = FromTzif(name, bytes);
  if (!zone) return fail("zone file " + path + " is not a valid zone file");
  return zone;
}

std::optional<TimeZone> TimeZone::FromTzif(std::string_view name, std::string_view bytes) {
  auto* p = reinterpret_cast<const unsigned char*>(bytes.data());
  size_t size = bytes.size();
  if (size < 44 || bytes.substr(0, 4) != "TZif") return std::nullopt;
  auto counts = [&](size_t at, uint32_t c[6]) {
    for (int i = 0; i < 6; ++i) c[i] = Be32(p + at + 20 + 4 * i);
  };
  uint32_t c[6];  // isutcnt, isstdcnt, leapcnt, timecnt, typecnt, charcnt
  counts(0, c);
  size_t at = 44;
  int time_size = 4;
  // Size of the data block after a header, for times of `ts` bytes. It reads `c` by reference, so
  // the same lambda measures the second block once counts() has refilled the array.
  auto block_size = [&](int ts) {
    // In size_t: 32-bit products of hostile counts would wrap and pass the bounds checks below.
    auto n = [&](int i) { return static_cast<size_t>(c[i]); };
    auto t = static_cast<size_t>(ts);
    return n(3) * t + n(3) + n(4) * 6 + n(5) + n(2) * (t + 4) + n(1) + n(0);
  };
  if (bytes[4] >= '2') {
    // Skip the 32-bit block; the 64-bit one after it covers every instant.
    at += block_size(4);
    // The length test has to come first: substr throws when `at` is beyond the end.
    if (at + 44 > size || bytes.substr(at, 4) != "TZif") return std::nullopt;
    counts(at, c);
    at += 44;
    time_size = 8;
  }
  // At least one type must exist, because type 0 supplies the initial offset. The size test covers
  // the reads through the pointers set up below.
  if (c[4] == 0 || at + block_size(time_size) > size) return std::nullopt;
  TimeZone z;
  z.name_ = std::string(name);
  const unsigned char* times = p + at;
  const unsigned char* idx = times + static_cast<size_t>(c[3]) * time_size;
  const unsigned char* types = idx + c[3];
  auto type_offset = [&](size_t i) { return static_cast<int32_t>(Be32(types + 6 * i)); };
  for (uint32_t i = 0; i < c[4]; ++i)
    if (!PlausibleOffset(type_offset(i))) return std::nullopt;
  for (uint32_t i = 0; i < c[3]; ++i) {
    // An index past the type table would make type_offset read outside it.
    if (idx[i] >= c[4]) return std::nullopt;
    // A 32-bit time goes through int32_t so that instants before 1970 keep their sign when
    // widened.
    z.transitions_.push_back(time_size == 8 ? Be64(times + 8 * i) : static_cast<int32_t>(Be32(times + 4 * i)));
    z.offsets_.push_back(type_offset(idx[i]));
  }
  z.initial_offset_ = type_offset(0);
  for (uint32_t i = 0; i < c[4]; ++i)
    if (types[6 * i + 4] == 0) {  // the first standard-time type applies before any transition
      z.initial_offset_ = type_offset(i);
      break;
    }
  at += block_size(time_size);
  // The rule sits between two newlines after the 64-bit block. An empty one leaves rule_ null.
  if (time_size == 8 && at < size && bytes[at] == '\n') {
    size_t end = bytes.find('\n', at + 1);
    if (end != std::string_view::npos && end > at + 1) z.rule_ = ParseRule(bytes.substr(at + 1, end - at - 1));
  }
  return z;
}

int64_t TimeZone::OffsetAt(int64_t t) const {
  if (system_) {
    time_t tt = static_cast<time_t>(t);
    std::tm tm{};
    if (!localtime_r(&tt, &tm)) return 0;
    return tm.tm_gmtoff;
  }
  if (transitions_.empty() || t < transitions_.front()) {
    // With no transitions listed, the rule, if there is one, covers all time.
    if (transitions_.empty() && rule_) return RuleOffset(*rule_, t);
    return initial_offset_;
  }
  // The rule takes over from the last transition itself; without a rule, the last listed offset
  // stays in effect.
  if (t >= transitions_.back() && rule_) return RuleOffset(*rule_, t);
  // Finds the first transition after t; the one before it is in effect. With transitions 100 and
  // 200, t = 100 finds index 1 and uses offset 0. The early return above guarantees that there is
  // one before.
  auto it = std::upper_bound(transitions_.begin(), transitions_.end(), t);
  return offsets_[static_cast<size_t>(it - transitions_.begin()) - 1];
}

std::string TimeZone::FormatDateTime(int64_t t) const {
  // Shifting by the offset lets the UTC calendar arithmetic yield local fields. With offset 0, t =
  // -1 gives day -1 and second 86399, so 1969-12-31 23:59:59.
  int64_t local = t + OffsetAt(t);
  int64_t days = FloorDiv(local, 86400);
  int64_t secs = local - days * 86400;
  Civil d = CivilFromDays(days);
  char buf[48];
  std::snprintf(buf, sizeof buf, "%04lld-%02u-%02u %02lld:%02lld:%02lld", static_cast<long long>(d.year), d.month,
                d.day, static_cast<long long>(secs / 3600), static_cast<long long>(secs / 60 % 60),
                static_cast<long long>(secs % 60));
  return buf;
}

// The first ten characters are the date as long as the year prints as four characters.
std::string TimeZone::FormatDate(int64_t t) const { return FormatDateTime(t).substr(0, 10); }

}  // namespace server
