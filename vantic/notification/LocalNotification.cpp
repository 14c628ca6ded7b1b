#include "vantic/notification/LocalNotification.h"

#include <time.h>

#include <cmath>
#include <memory>

#include "engine/notify/NotificationPlugin.h"

namespace Vantic {

namespace {

std::string& ClassName() {
  static std::string name = DEWLETS_NOTIFICATION_PLUGIN_CLASS;
  return name;
}

// One plugin object for one call, released when the call returns or throws (the Java bridge
// makes a fresh object of the class each time).
class PluginObject {
 public:
  explicit PluginObject(const std::string& className) : plugin_(engine::NotificationPlugin::Open(className)) {}
  engine::NotificationPlugin& operator*() const { return *plugin_; }
  engine::NotificationPlugin* operator->() const { return plugin_.get(); }

 private:
  std::unique_ptr<engine::NotificationPlugin> plugin_;
};

}  // namespace

const std::string& LocalNotification::ANDROID_PLUGIN_LOCAL_NOTIFICATION() { return ClassName(); }

void LocalNotification::SetPluginClassName(std::string className) {
  ClassName() = className.empty() ? std::string(DEWLETS_NOTIFICATION_PLUGIN_CLASS) : std::move(className);
}

LocalDateTime LocalNotification::Now() {
  if (clock_) return clock_();
  timespec ts{};
  ::clock_gettime(CLOCK_REALTIME, &ts);
  return {static_cast<double>(ts.tv_sec) + UtcOffsetSeconds() + static_cast<double>(ts.tv_nsec) * 1e-9};
}

double LocalNotification::UtcOffsetSeconds() {
  time_t t = ::time(nullptr);
  tm local{};
  ::localtime_r(&t, &local);
  return static_cast<double>(local.tm_gmtoff);
}

double LocalNotification::GetRequiredSeconds(LocalDateTime purposeDate) {
  return std::round(purposeDate - Now());  // std::round rounds halves away from zero
}

LocalDateTime LocalNotification::GetFireData(LocalDateTime scheduleDate) {
  return Now() + GetRequiredSeconds(scheduleDate);
}

bool LocalNotification::CheckForValidDates(LocalDateTime noticeScheduleTime, bool isUtc) {
  LocalDateTime local = isUtc ? noticeScheduleTime + UtcOffsetSeconds() : noticeScheduleTime;
  return local >= Now();
}

void LocalNotification::Set(int noticeId, LocalDateTime fireDate, const std::string& title,
                            const std::string& message, const std::string& ticker, const std::string& channel,
                            int priority, bool isRepeat, int /*badgeNumber*/) {
  // The fire date is a local time, the same reading the delay below uses: checking it as UTC
  // would let past dates through east of Greenwich and refuse near ones west of it.
  if (!CheckForValidDates(fireDate, false)) return;
  double delay = GetRequiredSeconds(fireDate);
  {
    PluginObject plugin(ClassName());
    if (isRepeat)
      plugin->SendRepeatNotification(ticker, title, message, channel, fireDate.Hour() * 100 + fireDate.Minute(),
                                     noticeId, priority);
    else
      plugin->SendNotification(ticker, title, message, channel, static_cast<int>(delay), noticeId, priority);
  }
  registered_.try_emplace(noticeId, false);
}

void LocalNotification::Cancel(int noticeId) {
  {
    PluginObject plugin(ClassName());
    plugin->CancelNotification(noticeId);
  }
  registered_.erase(noticeId);
}

void LocalNotification::Clear() {
  for (const auto& [id, unused] : registered_) {
    PluginObject plugin(ClassName());
    plugin->CancelNotification(id);
  }
  registered_.clear();
}

}  // namespace Vantic
