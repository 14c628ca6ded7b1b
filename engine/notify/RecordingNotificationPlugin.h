#pragma once
// A notification plugin for tests: it records every call with its arguments, in order, and can
// be told to make its next call fail the way a device plugin's failure reaches the caller.
#include <string>
#include <vector>

#include "engine/notify/NotificationPlugin.h"

namespace engine {

class RecordingNotificationPlugin final : public NotificationPlugin {
 public:
  struct Call {
    enum class Kind { Send, SendRepeat, Cancel };
    Kind kind;
    /// The texts, id and priority (only the id for a cancel).
    Notification notification;
    /// Send: the delay in seconds; SendRepeat: the time of day (hour × 100 + minute).
    int when = 0;
  };

  /// Every call that succeeded, oldest first.
  const std::vector<Call>& calls() const { return calls_; }
  /// Calls of one kind.
  int Count(Call::Kind kind) const;
  void Clear() { calls_.clear(); }
  /// The next call throws NotificationError with this message and is not recorded.
  void FailNextCall(std::string message = "plugin call failed") {
    failure_ = std::move(message);
    failNext_ = true;
  }

  void SendNotification(const std::string& ticker, const std::string& title, const std::string& message,
                        const std::string& channel, int delaySeconds, int id, int priority) override;
  void SendRepeatNotification(const std::string& ticker, const std::string& title, const std::string& message,
                              const std::string& channel, int timeOfDay, int id, int priority) override;
  void CancelNotification(int id) override;

 private:
  void Record(Call call);

  std::vector<Call> calls_;
  std::string failure_;
  bool failNext_ = false;
};

}  // namespace engine
