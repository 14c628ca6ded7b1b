/*
 * Finds the program, turns a notification into its arguments and starts it as a child process.
 * Launch returns as soon as the fork is done, so the caller owns the returned id and must wait on
 * it later to learn the exit status and release the process entry.
 */
#include "engine/notify/NotifySend.h"

#include <fcntl.h>
#include <linux/close_range.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "engine/core/Debug.h"

namespace engine {

std::string NotifySend::Find(std::string_view pathVariable, std::string_view name) {
  while (!pathVariable.empty()) {
    size_t colon = pathVariable.find(':');
    std::string_view dir = pathVariable.substr(0, colon);
    // Drops the entry just read: "/usr/bin:/bin" leaves "/bin", and the last entry leaves an empty
    // view, which ends the loop.
    pathVariable = colon == std::string_view::npos ? std::string_view{} : pathVariable.substr(colon + 1);
    if (dir.empty() || dir.front() != '/') continue;
    std::string candidate(dir);
    if (candidate.back() != '/') candidate += '/';
    candidate += name;
    struct stat st {};
    // A directory can pass the execute check as well, hence the test for a regular file.
    if (::stat(candidate.c_str(), &st) == 0 && S_ISREG(st.st_mode) && ::access(candidate.c_str(), X_OK) == 0)
      return candidate;
  }
  return {};
}

std::string NotifySend::FindOnPath() {
  const char* path = std::getenv("PATH");
  return path ? Find(path) : std::string{};
}

std::string_view NotifySend::Urgency(int priority) {
  if (priority < 0) return "low";
  if (priority >= 2) return "critical";
  return "normal";
}

std::vector<std::string> NotifySend::Arguments(const std::string& program, const std::string& appName,
                                               const Notification& n, const std::string& fallbackTitle) {
  std::vector<std::string> args{program, "--app-name=" + appName, "--urgency=" + std::string(Urgency(n.priority)),
                                "--"};
  // notify-send refuses an empty summary; the ticker is the next best headline.
  args.push_back(!n.title.empty()        ? n.title
                 : !n.ticker.empty()     ? n.ticker
                 : !fallbackTitle.empty() ? fallbackTitle
                                         : appName);
  if (!n.message.empty()) args.push_back(n.message);
  return args;
}

pid_t NotifySend::Launch(const std::vector<std::string>& args) {
  if (args.empty() || args[0].empty()) {
    Debug::LogError("notification: no program to start");
    return -1;
  }
  // Everything the child needs is made before the fork: after it only exec-safe calls are made.
  std::vector<char*> argv;
  // One slot more than the arguments, for the null pointer that must end the list. The pointers
  // refer to the strings in `args`, which have to stay unchanged until the fork.
  argv.reserve(args.size() + 1);
  for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  // Close-on-exec applies to this descriptor but not to the copies dup2 makes, so the program
  // keeps only those. If the open fails, the child simply inherits the game's input and output.
  int devNull = ::open("/dev/null", O_RDWR | O_CLOEXEC);

  pid_t pid = ::fork();
  // If exec fails, the child leaves with 127 through _exit, which skips the game's exit handlers
  // and buffered output. The parent has its id by then, so this failure shows only in the exit
  // status.
  if (pid == 0) {
    if (devNull >= 0) {
      ::dup2(devNull, STDIN_FILENO);
      ::dup2(devNull, STDOUT_FILENO);
    }
    // The game's sockets and files stay with the game.
    ::close_range(3, ~0u, CLOSE_RANGE_CLOEXEC);
    ::execvp(argv[0], argv.data());
    ::_exit(127);
  }
  // Saved at once because close may overwrite errno before the message is built.
  int err = errno;
  if (devNull >= 0) ::close(devNull);
  if (pid < 0) {
    Debug::LogErrorFormat("notification: cannot start {}: {}", args[0], std::strerror(err));
    return -1;
  }
  return pid;
}

}  // namespace engine
