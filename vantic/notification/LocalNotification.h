#pragma once
// Schedules and cancels device notifications through the platform's notification plugin (on
// Android a Java class reached through the engine's bridge; on desktop engine/notify's plugin).
// The plugin's class name is a build setting (DEWLETS_NOTIFICATION_PLUGIN_CLASS); each call is
// made on a fresh plugin object released right after it. The ids scheduled through this class
// are remembered for the run, so Clear cancels all of them.
//
//   LocalNotification::Set(1, LocalNotification::Now() + 600, "アドタイム", "アドタイムがおわったよ",
//                          "アドタイムがおわったよ", "adtime", 0, false, 0);
#include <functional>
#include <map>
#include <string>

#include "vantic/notification/LocalDateTime.h"

namespace Vantic {

class LocalNotification {
 public:
  /// Fully qualified name of the plugin class (the build setting unless SetPluginClassName chose one).
  static const std::string& ANDROID_PLUGIN_LOCAL_NOTIFICATION();
  static void SetPluginClassName(std::string className);

  /// A hook for platforms that need set-up; nothing to do on these.
  static void StartUp() {}
  /// Schedules one notification at `fireDate` (local time). A date in the past schedules nothing.
  /// With isRepeat it shows every day at fireDate's time of day. `badgeNumber` is not used on
  /// these platforms. A plugin failure (engine::NotificationError) reaches the caller and the
  /// id is then not recorded.
  static void Set(int noticeId, LocalDateTime fireDate, const std::string& title, const std::string& message,
                  const std::string& ticker, const std::string& channel, int priority, bool isRepeat,
                  int badgeNumber);
  /// Cancels one notification (also one this run did not schedule) and forgets its id.
  static void Cancel(int noticeId);
  /// Cancels every notification scheduled through this class in this run.
  static void Clear();

  /// Seconds from now until `purposeDate`, rounded to a whole number (halves away from zero).
  static double GetRequiredSeconds(LocalDateTime purposeDate);
  /// Now plus GetRequiredSeconds(scheduleDate).
  static LocalDateTime GetFireData(LocalDateTime scheduleDate);
  /// True when the time is not earlier than now; with isUtc it is a UTC time, first moved to
  /// local time by the device's current offset.
  static bool CheckForValidDates(LocalDateTime noticeScheduleTime, bool isUtc);

  /// The ids scheduled and not cancelled.
  static const std::map<int, bool>& registeredNotifications() { return registered_; }
  /// Now, as local date and time.
  static LocalDateTime Now();
  /// The device's current offset of local time from UTC, in seconds.
  static double UtcOffsetSeconds();
  /// Replaces the clock (tests pin it); nullptr: the system's wall clock.
  static void SetClock(std::function<LocalDateTime()> clock) { clock_ = std::move(clock); }

 private:
  inline static std::map<int, bool> registered_;
  inline static std::function<LocalDateTime()> clock_;
};

}  // namespace Vantic
