#pragma once
// The subset of .NET-style format strings the library and the game use:
//   composite formats  "{0}/{1}", "{0:00}:{1:00}", "{0,3}", "{0:D3}", "{0:F1}", "{0:N0}", "{{literal}}"
//   date-time patterns "yyyy/MM/dd HH:mm:ss" (yyyy yy MM M dd d HH H hh h mm m ss s fff tt, 'quoted')
#include <chrono>
#include <cstdint>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace Vantic {

class DotNetFormat {
 public:
  using Arg = std::variant<long long, double, std::string>;

  /// Fills a composite format with the arguments; a bad placeholder or index logs a warning and
  /// is written out as it stands.
  static std::string FormatArgs(std::string_view format, const std::vector<Arg>& args);
  template <class... A>
  static std::string Format(std::string_view format, A&&... a) {
    return FormatArgs(format, std::vector<Arg>{ToArg(std::forward<A>(a))...});
  }
  /// Formats one number with a numeric format ("00", "0.0", "D2", "F1", "N0", "#,0" ...).
  static std::string FormatNumber(const Arg& value, std::string_view spec);

  /// Broken-down local time.
  struct DateTime {
    int year = 1, month = 1, day = 1, hour = 0, minute = 0, second = 0, millisecond = 0;
  };
  /// Formats a date-time with a custom pattern.
  static std::string FormatDate(const DateTime& t, std::string_view pattern);
  /// Parses "yyyy-MM-dd HH:mm:ss" or "yyyy/MM/dd HH:mm:ss" (seconds optional); false when invalid.
  static bool ParseDate(std::string_view text, DateTime& out);

 private:
  template <class T>
  static Arg ToArg(T&& v) {
    using D = std::decay_t<T>;
    if constexpr (std::is_same_v<D, bool>) return std::string(v ? "True" : "False");
    else if constexpr (std::is_integral_v<D>) return static_cast<long long>(v);
    else if constexpr (std::is_floating_point_v<D>) return static_cast<double>(v);
    else return std::string(std::forward<T>(v));
  }
};

}  // namespace Vantic
