#pragma once
// The platform log. Messages go to spdlog's default logger; tests can capture them.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include <fmt/format.h>

namespace engine {

enum class LogLevel { Info, Warning, Error };

class Debug {
 public:
  /// Writes an information line.
  static void Log(std::string_view message);
  /// Writes a warning line.
  static void LogWarning(std::string_view message);
  /// Writes an error line.
  static void LogError(std::string_view message);

  template <class... A>
  static void LogFormat(fmt::format_string<A...> f, A&&... a) { Log(fmt::format(f, std::forward<A>(a)...)); }
  template <class... A>
  static void LogWarningFormat(fmt::format_string<A...> f, A&&... a) {
    LogWarning(fmt::format(f, std::forward<A>(a)...));
  }
  template <class... A>
  static void LogErrorFormat(fmt::format_string<A...> f, A&&... a) {
    LogError(fmt::format(f, std::forward<A>(a)...));
  }

  using Listener = std::function<void(LogLevel, std::string_view)>;
  /// Adds a listener that sees every line (tests assert on warnings with it). Returns its id.
  static int AddListener(Listener l);
  /// Removes a listener.
  static void RemoveListener(int id);
};

/// Collects log lines while alive (for tests and tools).
class LogCapture {
 public:
  LogCapture();
  ~LogCapture();
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;
  struct Line {
    LogLevel level;
    std::string text;
  };
  const std::vector<Line>& lines() const { return lines_; }
  /// Count of lines at `level` that contain `needle`.
  int Count(LogLevel level, std::string_view needle = {}) const;
  void Clear() { lines_.clear(); }

 private:
  int id_;
  std::vector<Line> lines_;
};

}  // namespace engine
