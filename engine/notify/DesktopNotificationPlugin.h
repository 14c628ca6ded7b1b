#pragma once
// The notification plugin on desktop: it keeps the scheduled notifications while the program
// runs and shows each at its time, through notify-send when that is on PATH, else as a log line.
// Its clock is the local date and time: read from the system at start, then carried forward by
// the frame loop's real time, so tests drive it on the virtual clock (SetLocalTime pins it).
// Notifications due while the program was stalled (a suspended laptop) show once when it wakes;
// a daily one then moves on to its next day.
#include <sys/types.h>

#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/notify/Notification.h"
#include "engine/notify/NotificationPlugin.h"

namespace engine {

struct DesktopNotificationOptions {
  /// Show through notify-send when it is found (else, and with false, the log only).
  bool useNotifySend = true;
  /// Program to start instead of notify-send from PATH (an absolute path).
  std::string program;
  /// Application name shown with each notification (empty: the product name of AppIdentity).
  std::string appName;
};

class DesktopNotificationPlugin final : public NotificationPlugin {
 public:
  static constexpr double kDay = 24.0 * 60.0 * 60.0;

  struct Scheduled {
    Notification notification;
    /// Local time (seconds, see localNow) at which it shows next.
    double due = 0;
    /// Daily at this time of day (hour × 100 + minute), or -1 for once.
    int timeOfDay = -1;
    bool repeating() const { return timeOfDay >= 0; }
  };

  explicit DesktopNotificationPlugin(DesktopNotificationOptions options = {});
  ~DesktopNotificationPlugin() override;

  /// Now as local date and time: seconds counted as if the local wall clock were UTC, so the
  /// remainder of a day is the local time of day.
  double localNow();
  /// Sets the local clock to `localSeconds` (same scale as localNow) from this moment on.
  void SetLocalTime(double localSeconds);

  /// What is scheduled, in the order it was sent.
  const std::vector<Scheduled>& scheduled() const { return scheduled_; }
  /// The program that shows notifications (empty: the log).
  const std::string& program() const { return program_; }
  /// Raised as each notification shows.
  Event<const Notification&>& onShown() { return onShown_; }
  /// Notifications shown since start.
  int shownCount() const { return shown_; }
  /// Waits until every started notify-send has exited (tests; shutdown does not wait).
  void WaitForLaunches();

  void SendNotification(const std::string& ticker, const std::string& title, const std::string& message,
                        const std::string& channel, int delaySeconds, int id, int priority) override;
  void SendRepeatNotification(const std::string& ticker, const std::string& title, const std::string& message,
                              const std::string& channel, int timeOfDay, int id, int priority) override;
  void CancelNotification(int id) override;
  void OnFrame() override;

 private:
  void Schedule(Scheduled entry);
  void Show(const Notification& n);
  void Reap(bool wait);

  DesktopNotificationOptions options_;
  std::string program_;
  std::vector<Scheduled> scheduled_;
  Event<const Notification&> onShown_;
  int shown_ = 0;
  double baseLocal_ = 0;     // local seconds at baseRealtime_
  double baseRealtime_ = 0;  // frame loop real time when the clock was set
  double lastRealtime_ = 0;  // to notice a new app starting its clock from zero
  std::vector<pid_t> children_;
};

}  // namespace engine
