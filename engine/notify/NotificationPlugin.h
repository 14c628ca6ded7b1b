#pragma once
// The device notification plugin as the in-house notification bridge calls it: send one
// notification after a delay, send one that repeats every day at a time of day, and cancel one
// by id. One plugin is current for the whole process (the desktop one unless something else is
// installed); tests install the recording one. A call that fails throws NotificationError and
// leaves nothing scheduled, so the caller can tell that nothing was recorded.
#include <memory>
#include <stdexcept>
#include <string>
#include <utility>

#include "engine/notify/Notification.h"

namespace engine {

/// A plugin call that could not be carried out.
class NotificationError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

/// True for a time of day written as hour × 100 + minute (0 to 2359, minutes below 60).
constexpr bool IsValidTimeOfDay(int hhmm) { return hhmm >= 0 && hhmm / 100 < 24 && hhmm % 100 < 60; }

class NotificationPlugin {
 public:
  virtual ~NotificationPlugin() = default;

  /// Shows a notification `delaySeconds` from now (0 or more), replacing any with the same id.
  virtual void SendNotification(const std::string& ticker, const std::string& title, const std::string& message,
                                const std::string& channel, int delaySeconds, int id, int priority) = 0;
  /// Shows a notification every day at `timeOfDay` (hour × 100 + minute, local time), replacing
  /// any with the same id.
  virtual void SendRepeatNotification(const std::string& ticker, const std::string& title, const std::string& message,
                                      const std::string& channel, int timeOfDay, int id, int priority) = 0;
  /// Cancels the notification with this id (nothing happens when there is none).
  virtual void CancelNotification(int id) = 0;

  /// The class this plugin stands for, as the device's Java bridge names it.
  virtual std::string className() const { return kDefaultClassName; }

  /// Called once per frame by the frame loop while this plugin is current (plugins that deliver
  /// by themselves do it here).
  virtual void OnFrame() {}

  /// The class name of the studio's notification plugin (see platform/android).
  static constexpr const char* kDefaultClassName = "com.dewlets.notification.LocalNotificationPlugin";

  /// A fresh object of the plugin class `className` for one or a few calls (forwarding to the
  /// current plugin). Throws NotificationError when the current plugin is not of that class, so a
  /// wrong class name in the settings is reported rather than calls silently going nowhere.
  static std::unique_ptr<NotificationPlugin> Open(const std::string& className);
  /// The process-wide plugin (the desktop one, created on first use, unless replaced).
  static NotificationPlugin& Current();
  /// The process-wide plugin, or nullptr while none was made yet.
  static NotificationPlugin* Installed();
  /// Replaces the process-wide plugin (nullptr: back to the desktop one on next use).
  static void SetCurrent(std::unique_ptr<NotificationPlugin> plugin);
  /// Installs a new plugin of type T as the current one and returns it.
  template <class T, class... A>
  static T& Use(A&&... args) {
    auto plugin = std::make_unique<T>(std::forward<A>(args)...);
    T& ref = *plugin;
    SetCurrent(std::move(plugin));
    return ref;
  }

 protected:
  /// Makes sure the running app calls OnFrame of the current plugin (plugins that deliver by
  /// themselves call this when they schedule something).
  static void RequestFrames();
};

}  // namespace engine
