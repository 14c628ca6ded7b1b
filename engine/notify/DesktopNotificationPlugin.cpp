/*
 * Delivers notifications from an in-memory list, each entry carrying the local time at which it is
 * due. Sending computes that time and goes through Schedule, which also asks for frames; OnFrame
 * then picks what is due, updates the list and calls Show. Show raises the event and starts the
 * program, or writes a log line if there is none or it cannot start. Started processes are kept in
 * children_ until Reap collects them on a later frame.
 */
#include "engine/notify/DesktopNotificationPlugin.h"

#include "engine/core/AppIdentity.h"

#include <sys/wait.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <ctime>
#include <utility>

#include "engine/core/Debug.h"
#include "engine/core/Time.h"
#include "engine/notify/NotifySend.h"

namespace engine {

namespace {

// The local wall clock as seconds counted as if it were UTC.
double WallLocalSeconds() {
  timespec ts{};
  ::clock_gettime(CLOCK_REALTIME, &ts);
  time_t t = ts.tv_sec;
  tm local{};
  ::localtime_r(&t, &local);
  // The local fields are read back as if they were UTC, so at 09:30 local time the remainder of a
  // day is 34200 seconds.
  return static_cast<double>(::timegm(&local)) + static_cast<double>(ts.tv_nsec) * 1e-9;
}

// Text for one log line: control characters (line breaks included) become spaces, so a
// notification cannot forge further log lines.
std::string OneLine(std::string text) {
  // The unsigned cast matters: with a signed char, the bytes of UTF-8 text above 0x7f would be
  // negative and turn into spaces too.
  for (char& c : text)
    if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) c = ' ';
  return text;
}

}  // namespace

DesktopNotificationPlugin::DesktopNotificationPlugin(DesktopNotificationOptions options)
    : options_(std::move(options)) {
  if (options_.appName.empty()) options_.appName = AppIdentity::Current().productName;
  // A configured program is taken as given, without a lookup; an empty program_ sends everything
  // to the log.
  if (options_.useNotifySend) program_ = options_.program.empty() ? NotifySend::FindOnPath() : options_.program;
  baseLocal_ = WallLocalSeconds();
  baseRealtime_ = lastRealtime_ = Time::realtimeAsDouble();
}

// One pass without waiting, so a process that is still running does not hold up shutdown.
DesktopNotificationPlugin::~DesktopNotificationPlugin() { Reap(false); }

double DesktopNotificationPlugin::localNow() {
  double rt = Time::realtimeAsDouble();
  // For example, base local 1000 at real time 5, last seen at 65, gives a new base of 1060; a
  // restarted clock reading 2 then yields 1062.
  if (rt < lastRealtime_) {
    // A new app started its clock from zero: go on from the local time last seen.
    baseLocal_ += lastRealtime_ - baseRealtime_;
    baseRealtime_ = 0;
  }
  lastRealtime_ = rt;
  return baseLocal_ + (rt - baseRealtime_);
}

// Due times already scheduled are not shifted, so moving the clock past one makes it show on the
// next frame.
void DesktopNotificationPlugin::SetLocalTime(double localSeconds) {
  baseRealtime_ = lastRealtime_ = Time::realtimeAsDouble();
  baseLocal_ = localSeconds;
}

void DesktopNotificationPlugin::SendNotification(const std::string& ticker, const std::string& title,
                                                 const std::string& message, const std::string& channel,
                                                 int delaySeconds, int id, int priority) {
  // Refused before Schedule runs, so an earlier notification with the same id stays in place. A
  // delay of 0 is accepted and shows at the next OnFrame.
  if (delaySeconds < 0)
    throw NotificationError("notification " + std::to_string(id) + ": a delay of " + std::to_string(delaySeconds) +
                            " s lies in the past");
  Schedule({{ticker, title, message, channel, id, priority}, localNow() + delaySeconds, -1});
}

void DesktopNotificationPlugin::SendRepeatNotification(const std::string& ticker, const std::string& title,
                                                       const std::string& message, const std::string& channel,
                                                       int timeOfDay, int id, int priority) {
  if (!IsValidTimeOfDay(timeOfDay))
    throw NotificationError("notification " + std::to_string(id) + ": " + std::to_string(timeOfDay) +
                            " is not a time of day (hour x 100 + minute)");
  double now = localNow();
  // Midnight of the current local day plus the time of day: 930 gives 9 x 3600 + 30 x 60 = 34200
  // seconds. Sent at 10:00, that has passed and moves to tomorrow; sent at exactly 09:30, it stays
  // today.
  double due = std::floor(now / kDay) * kDay + (timeOfDay / 100) * 3600.0 + (timeOfDay % 100) * 60.0;
  if (due < now) due += kDay;
  Schedule({{ticker, title, message, channel, id, priority}, due, timeOfDay});
}

void DesktopNotificationPlugin::CancelNotification(int id) {
  std::erase_if(scheduled_, [id](const Scheduled& s) { return s.notification.id == id; });
}

void DesktopNotificationPlugin::Schedule(Scheduled entry) {
  CancelNotification(entry.notification.id);  // the same id replaces what was there
  scheduled_.push_back(std::move(entry));
  RequestFrames();
}

void DesktopNotificationPlugin::OnFrame() {
  // Comes before the early returns so that ended processes are collected even when nothing is
  // scheduled any more.
  if (!children_.empty()) Reap(false);
  if (scheduled_.empty()) return;
  double now = localNow();
  std::vector<std::pair<double, Notification>> due;
  for (auto& s : scheduled_) {
    if (s.due > now) continue;
    // A copy, because the entry may be erased below or by a listener before it is shown.
    due.emplace_back(s.due, s.notification);
    if (s.repeating())
      while (s.due <= now) s.due += kDay;  // after a stall: shown once, then the next day
  }
  if (due.empty()) return;
  // Uses the same `now` as the loop above; a fresh reading could erase an entry that came due in
  // between and was never shown. Daily entries have already moved past it.
  std::erase_if(scheduled_, [now](const Scheduled& s) { return !s.repeating() && s.due <= now; });
  // The list is settled before anything shows: a listener may send or cancel again.
  std::stable_sort(due.begin(), due.end(), [](auto& a, auto& b) { return a.first < b.first; });
  for (auto& [when, n] : due) Show(n);
}

void DesktopNotificationPlugin::Show(const Notification& n) {
  // Counting and the event come first, so listeners hear of a notification even when the program
  // cannot be started.
  ++shown_;
  onShown_.Invoke(n);
  if (!program_.empty()) {
    pid_t pid = NotifySend::Launch(NotifySend::Arguments(program_, options_.appName, n, AppIdentity::Current().notificationTitle));
    // A positive id means only that the process was forked; if the program then fails, Reap warns
    // about it later.
    if (pid > 0) {
      children_.push_back(pid);
      return;
    }
  }
  Debug::LogFormat("notification {}: {} / {}", n.id, OneLine(n.title), OneLine(n.message));
}

void DesktopNotificationPlugin::WaitForLaunches() { Reap(true); }

void DesktopNotificationPlugin::Reap(bool wait) {
  std::erase_if(children_, [this, wait](pid_t pid) {
    int status = 0;
    pid_t r;
    // Tries again when a signal interrupts the call, since that says nothing about the child.
    do r = ::waitpid(pid, &status, wait ? 0 : WNOHANG);
    while (r < 0 && errno == EINTR);
    if (r == 0) return false;  // still running
    if (r == pid && !(WIFEXITED(status) && WEXITSTATUS(status) == 0))
      Debug::LogWarningFormat("notification: {} ended with status {}", program_,
                              WIFEXITED(status) ? WEXITSTATUS(status) : -1);
    // Also reached when waitpid fails, so an id that can no longer be waited for is dropped rather
    // than retried each frame.
    return true;
  });
}

}  // namespace engine
