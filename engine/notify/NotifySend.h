#pragma once
// Shows a desktop notification through the notify-send program. The program is started directly
// with an argument vector (fork and exec, no shell), and "--" ends its options before the title,
// so no title or text can run a command or pass itself off as an option.
#include <sys/types.h>

#include <string>
#include <string_view>
#include <vector>

#include "engine/notify/Notification.h"

namespace engine {

class NotifySend {
 public:
  /// Full path of an executable `name` in the directories of `pathVariable` (a PATH value), or
  /// empty. Empty and relative entries are skipped: they would depend on the working folder.
  static std::string Find(std::string_view pathVariable, std::string_view name = "notify-send");
  /// notify-send's path from this process's PATH, or empty.
  static std::string FindOnPath();

  /// The argument vector that shows `n` (argv[0] is `program`): application name, urgency from
  /// the priority, "--", then the title (the ticker, else `fallbackTitle`, else the application
  /// name when it is empty) and the message (left out when empty). Each text is exactly one argument.
  static std::vector<std::string> Arguments(const std::string& program, const std::string& appName,
                                            const Notification& n, const std::string& fallbackTitle = {});
  /// The urgency notify-send understands for a priority: "low", "normal" or "critical".
  static std::string_view Urgency(int priority);

  /// Starts args[0] with exactly `args`, standard input and output on /dev/null and no other
  /// descriptors of this process. Returns the child's id, or -1 (logged) when it cannot start.
  static pid_t Launch(const std::vector<std::string>& args);
};

}  // namespace engine
