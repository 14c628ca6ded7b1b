/*
 * Stores plugin calls in a list instead of showing anything. Send, repeat and cancel each build a
 * Call and pass it to Record, which either appends it or throws the failure prepared by
 * FailNextCall. Arguments are not checked, so a negative delay is recorded as given.
 */
#include "engine/notify/RecordingNotificationPlugin.h"

#include <algorithm>
#include <utility>

namespace engine {

int RecordingNotificationPlugin::Count(Call::Kind kind) const {
  return static_cast<int>(std::count_if(calls_.begin(), calls_.end(), [kind](const Call& c) { return c.kind == kind; }));
}

void RecordingNotificationPlugin::SendNotification(const std::string& ticker, const std::string& title,
                                                   const std::string& message, const std::string& channel,
                                                   int delaySeconds, int id, int priority) {
  Record({Call::Kind::Send, {ticker, title, message, channel, id, priority}, delaySeconds});
}

void RecordingNotificationPlugin::SendRepeatNotification(const std::string& ticker, const std::string& title,
                                                         const std::string& message, const std::string& channel,
                                                         int timeOfDay, int id, int priority) {
  Record({Call::Kind::SendRepeat, {ticker, title, message, channel, id, priority}, timeOfDay});
}

void RecordingNotificationPlugin::CancelNotification(int id) {
  // The other fields keep their defaults, as a cancel carries only an id.
  Notification n;
  n.id = id;
  Record({Call::Kind::Cancel, std::move(n), 0});
}

void RecordingNotificationPlugin::Record(Call call) {
  if (failNext_) {
    // Cleared before the throw, so exactly one call fails and the next is recorded again.
    failNext_ = false;
    throw NotificationError(std::exchange(failure_, {}));
  }
  calls_.push_back(std::move(call));
}

}  // namespace engine
