/*
 * Formats numbers, text and dates by .NET-style format strings, and parses one date layout.
 * FormatArgs scans the text for placeholders and passes each argument with a format to
 * FormatNumber, which handles D, F and N, then custom digit patterns, and falls back to Plain for
 * anything else. Digits are built from the magnitude first and the sign is put on last, so padding
 * and grouping never have to step around a minus. Bad placeholders are copied through with a
 * warning instead of failing the whole string.
 */
#include "vantic/core/DotNetFormat.h"

#include <cmath>
#include <cstdio>

#include "engine/core/Debug.h"

namespace Vantic {

namespace {

// Bounds that keep a format's output proportional to its text: a precision above 99 digits or an
// alignment wider than 1000 characters is treated as a bad placeholder, not honoured.
constexpr int kMaxPrecision = 99;
constexpr int kMaxAlignment = 1000;

// Reads a whole run of decimal digits as a number up to `max`; false when it is empty, holds
// anything else or is larger.
bool ReadBounded(std::string_view digits, int max, int& out) {
  // A failure leaves `out` untouched, so callers keep the default they set.
  if (digits.empty() || digits.find_first_not_of("0123456789") != std::string_view::npos) return false;
  long long v = 0;
  for (char c : digits) {
    // Checking against `max` after each digit stops a long run of digits before it can overflow.
    v = v * 10 + (c - '0');
    if (v > max) return false;
  }
  out = static_cast<int>(v);
  return true;
}

double AsDouble(const DotNetFormat::Arg& a, bool& ok) {
  ok = true;
  if (auto* i = std::get_if<long long>(&a)) return static_cast<double>(*i);
  if (auto* d = std::get_if<double>(&a)) return *d;
  ok = false;
  return 0;
}

std::string Plain(const DotNetFormat::Arg& a) {
  if (auto* i = std::get_if<long long>(&a)) return std::to_string(*i);
  if (auto* d = std::get_if<double>(&a)) {
    char buf[64];
    // Fifteen significant digits hide binary rounding noise: 0.1 + 0.2 prints as 0.3.
    std::snprintf(buf, sizeof buf, "%.15g", *d);
    return buf;
  }
  return std::get<std::string>(a);
}

std::string Group(const std::string& digits) {
  std::string out;
  out.reserve(digits.size() + digits.size() / 3);
  for (size_t i = 0; i < digits.size(); ++i) {
    // A comma goes in wherever the digits still to come are a multiple of three: 1234567 gets one
    // before the 2 and one before the 5.
    if (i && (digits.size() - i) % 3 == 0) out += ',';
    out += digits[i];
  }
  return out;
}

// The magnitude of `v` with `decimals` digits after the point (at most kMaxPrecision), rounded
// half away from zero, as .NET formats do.
std::string Fixed(double v, int decimals) {
  double r = std::fabs(v);
  // Once the scaled value passes 2^53 a double holds no fraction there to round (and scaling
  // further only adds error or overflows): the printing below rounds it instead.
  double scale = std::pow(10.0, decimals);
  // Rounded here because printf would take an exact half to the even digit: 2.5 with no decimals
  // becomes 3, where printf alone prints 2.
  if (r * scale < 9007199254740992.0) r = std::round(r * scale) / scale;
  // The first call only measures; the string gets one extra byte for the terminator, which is cut
  // off again afterwards.
  int n = std::snprintf(nullptr, 0, "%.*f", decimals, r);
  if (n <= 0) return "0";
  std::string out(static_cast<size_t>(n) + 1, '\0');
  std::snprintf(out.data(), out.size(), "%.*f", decimals, r);
  out.resize(static_cast<size_t>(n));
  return out;
}

// Decimal digits of |v| for an integer v, LLONG_MIN included.
std::string Magnitude(long long v) {
  // Negating LLONG_MIN as a signed value would overflow; the unsigned subtraction wraps to the
  // right magnitude.
  unsigned long long m = v < 0 ? 0ULL - static_cast<unsigned long long>(v) : static_cast<unsigned long long>(v);
  return std::to_string(m);
}

// A value that rounds to zero loses its minus: -0.001 with F2 gives 0.00.
std::string WithSign(double v, std::string body) {
  bool zero = body.find_first_not_of("0.,") == std::string::npos;
  return (v < 0 && !zero) ? "-" + body : body;
}

}  // namespace

std::string DotNetFormat::FormatNumber(const Arg& value, std::string_view spec) {
  bool ok;
  double v = AsDouble(value, ok);
  if (!ok || spec.empty()) return Plain(value);
  char kind = spec[0];
  std::string_view rest = spec.substr(1);
  int n = -1;
  // A precision that is malformed or above the limit, as in D100, makes this false; the letter
  // then fails the custom pattern check and the value is written plainly.
  bool standard = (kind == 'D' || kind == 'd' || kind == 'F' || kind == 'f' || kind == 'N' || kind == 'n') &&
                  (rest.empty() || ReadBounded(rest, kMaxPrecision, n));
  if (standard) {
    if (kind == 'D' || kind == 'd') {
      // Integers only; a fractional value is cut towards zero, one beyond the integer range is
      // written plainly.
      long long iv = 0;
      // Integers are taken straight from the argument, as going through the double `v` would lose
      // digits beyond 2^53.
      if (auto* i = std::get_if<long long>(&value)) iv = *i;
      else if (v > -9223372036854775808.0 && v < 9223372036854775808.0) iv = static_cast<long long>(v);
      else return Plain(value);
      std::string digits = Magnitude(iv);
      // The width counts digits without the sign: -42 with D5 gives -00042.
      if (n > 0 && static_cast<int>(digits.size()) < n) digits.insert(0, static_cast<size_t>(n) - digits.size(), '0');
      return (iv < 0 ? "-" : "") + digits;
    }
    int decimals = n < 0 ? 2 : n;
    std::string body = Fixed(v, decimals);
    if (kind == 'N' || kind == 'n') {
      auto dot = body.find('.');
      std::string ip = body.substr(0, dot);
      // Only the integer part is grouped, so the decimals never receive commas.
      body = Group(ip) + (dot == std::string::npos ? "" : body.substr(dot));
    }
    return WithSign(v, body);
  }
  // Custom pattern of '0', '#', ',' and one '.'.
  if (spec.find_first_not_of("0#,.") != std::string_view::npos) return Plain(value);
  auto dot = spec.find('.');
  std::string_view ipat = spec.substr(0, dot);
  std::string_view fpat = dot == std::string_view::npos ? std::string_view() : spec.substr(dot + 1);
  int minInt = 0;
  for (char c : ipat) minInt += c == '0';
  int minFrac = 0, maxFrac = 0;
  for (char c : fpat) {
    if (c == '0') ++minFrac;
    if (c == '0' || c == '#') ++maxFrac;
  }
  if (maxFrac > kMaxPrecision) return Plain(value);
  bool grouping = ipat.find(',') != std::string_view::npos;
  // With the pattern #,##0.0# and 1234.5, minInt is 1, minFrac 1 and maxFrac 2: Fixed gives
  // 1234.50, the optional last zero is dropped, and grouping makes 1,234.5.
  std::string body = Fixed(v, maxFrac);
  auto bdot = body.find('.');
  std::string ip = body.substr(0, bdot);
  std::string fp = bdot == std::string::npos ? "" : body.substr(bdot + 1);
  while (static_cast<int>(fp.size()) > minFrac && !fp.empty() && fp.back() == '0') fp.pop_back();
  // Without a 0 before the point, a zero integer part vanishes: 0.5 with #.## gives .5.
  if (ip == "0" && minInt == 0) ip.clear();
  while (static_cast<int>(ip.size()) < minInt) ip.insert(ip.begin(), '0');
  // Grouping comes after the zero padding so that padded zeros get commas too: 12 with 0,000 gives
  // 0,012.
  if (grouping && !ip.empty()) ip = Group(ip);
  std::string out = ip + (fp.empty() ? "" : "." + fp);
  if (out.empty()) out = "0";
  return WithSign(v, out);
}

std::string DotNetFormat::FormatArgs(std::string_view f, const std::vector<Arg>& args) {
  std::string out;
  for (size_t i = 0; i < f.size(); ++i) {
    char c = f[i];
    // Doubled braces are handled before the placeholder test, otherwise the first brace of a pair
    // would open a placeholder.
    if (c == '{' && i + 1 < f.size() && f[i + 1] == '{') { out += '{'; ++i; continue; }
    if (c == '}' && i + 1 < f.size() && f[i + 1] == '}') { out += '}'; ++i; continue; }
    if (c != '{') { out += c; continue; }
    size_t close = f.find('}', i);
    if (close == std::string_view::npos) { out += f.substr(i); break; }
    std::string_view body = f.substr(i + 1, close - i - 1);
    std::string_view spec;
    // The format is split off before looking for an alignment, so the comma in {0:#,##0} is not
    // mistaken for one.
    if (auto colon = body.find(':'); colon != std::string_view::npos) {
      spec = body.substr(colon + 1);
      body = body.substr(0, colon);
    }
    int align = 0;
    bool alignOk = true;
    if (auto comma = body.find(','); comma != std::string_view::npos) {
      std::string_view a = body.substr(comma + 1);
      bool negative = !a.empty() && a[0] == '-';
      alignOk = ReadBounded(negative ? a.substr(1) : a, kMaxAlignment, align);
      if (negative) align = -align;
      body = body.substr(0, comma);
    }
    int index = -1;
    // The upper bound keeps the index within an int; an empty or non-numeric index fails here as
    // well.
    if (!alignOk || !ReadBounded(body, 1 << 30, index) || static_cast<size_t>(index) >= args.size()) {
      engine::Debug::LogWarningFormat("format placeholder out of range: {}", f.substr(i, close - i + 1));
      out += f.substr(i, close - i + 1);
      i = close;
      continue;
    }
    const Arg& arg = args[static_cast<size_t>(index)];
    std::string s = spec.empty() ? Plain(arg) : FormatNumber(arg, spec);
    // A positive alignment pads on the left and a negative one on the right; text already wider is
    // never cut.
    if (align > 0 && static_cast<int>(s.size()) < align) s.insert(0, static_cast<size_t>(align) - s.size(), ' ');
    if (align < 0 && static_cast<int>(s.size()) < -align) s.append(static_cast<size_t>(-align) - s.size(), ' ');
    out += s;
    i = close;
  }
  return out;
}

std::string DotNetFormat::FormatDate(const DateTime& t, std::string_view p) {
  std::string out;
  auto pad = [](int v, int w) {
    std::string s = std::to_string(v);
    while (static_cast<int>(s.size()) < w) s.insert(s.begin(), '0');
    return s;
  };
  // The loop has no step of its own because a run of equal letters and a quoted section advance by
  // different lengths.
  for (size_t i = 0; i < p.size();) {
    char c = p[i];
    size_t n = 1;
    while (i + n < p.size() && p[i + n] == c) ++n;
    switch (c) {
      case 'y': out += n >= 4 ? pad(t.year, static_cast<int>(n)) : pad(t.year % 100, n == 1 ? 1 : 2); break;
      case 'M': out += pad(t.month, n >= 2 ? 2 : 1); break;
      case 'd': out += pad(t.day, n >= 2 ? 2 : 1); break;
      case 'H': out += pad(t.hour, n >= 2 ? 2 : 1); break;
      // Hours 0 and 12 both show as 12 on the twelve-hour clock, and 13 shows as 1.
      case 'h': out += pad(t.hour % 12 == 0 ? 12 : t.hour % 12, n >= 2 ? 2 : 1); break;
      case 'm': out += pad(t.minute, n >= 2 ? 2 : 1); break;
      case 's': out += pad(t.second, n >= 2 ? 2 : 1); break;
      // Takes the leading digits of the three-digit milliseconds without rounding: 45 ms is 045,
      // so ff gives 04. More than three letters still give three digits.
      case 'f': out += pad(t.millisecond, 3).substr(0, std::min<size_t>(n, 3)); break;
      case 't': out += t.hour < 12 ? (n >= 2 ? "AM" : "A") : (n >= 2 ? "PM" : "P"); break;
      case '\'': {
        size_t end = p.find('\'', i + 1);
        // A quote that is never closed makes the rest of the pattern literal text.
        if (end == std::string_view::npos) end = p.size();
        out += p.substr(i + 1, end - i - 1);
        i = end + 1;
        continue;
      }
      default: out.append(n, c); break;
    }
    i += n;
  }
  return out;
}

bool DotNetFormat::ParseDate(std::string_view text, DateTime& out) {
  DateTime t;
  char s1 = 0, s2 = 0;
  int matched = std::sscanf(std::string(text).c_str(), "%4d%c%2d%c%2d %2d:%2d:%2d", &t.year, &s1, &t.month, &s2,
                            &t.day, &t.hour, &t.minute, &t.second);
  // Seven matches reach the minutes, so the seconds are optional and otherwise keep the DateTime
  // default. Both date separators must be the same, dash or slash.
  if (matched < 7 || s1 != s2 || (s1 != '-' && s1 != '/')) return false;
  if (t.month < 1 || t.month > 12 || t.day < 1 || t.day > 31 || t.hour > 23 || t.minute > 59 || t.second > 59 ||
      t.hour < 0 || t.minute < 0 || t.second < 0)
    return false;
  // Assigned only after every check, so a failed parse leaves the caller's value as it was.
  out = t;
  return true;
}

}  // namespace Vantic
