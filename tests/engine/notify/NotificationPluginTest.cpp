// The notification plugins: the recorder for the bridge's tests, the desktop one that shows each
// notification at its time on the frame loop's clock, and the notify-send argument vector.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/App.h"
#include "engine/core/Debug.h"
#include "engine/notify/DesktopNotificationPlugin.h"
#include "engine/notify/NotifySend.h"
#include "engine/notify/RecordingNotificationPlugin.h"

using namespace engine;
using Kind = RecordingNotificationPlugin::Call::Kind;

namespace {

// In seconds, the unit of the plugin's local time, which counts from midnight of day 0.
constexpr double kHour = 3600.0;

TEST(RecordingNotificationPluginTest, RecordsEachCallWithItsArgumentsAndCanBeMadeToFail) {
  auto& rec = NotificationPlugin::Use<RecordingNotificationPlugin>();
  // The calls go through the current plugin's base interface, while the checks read the concrete
  // recorder behind it.
  NotificationPlugin& plugin = NotificationPlugin::Current();
  plugin.SendNotification("tick", "Title", "Body", "main", 91, 5, 1);
  // The fifth argument differs in meaning: 91 above is a delay in seconds, 730 here is the clock
  // time 07:30. The recorder keeps both unconverted in `when`.
  plugin.SendRepeatNotification("tick", "Daily", "Again", "daily", 730, 6, 0);
  plugin.CancelNotification(5);

  ASSERT_EQ(rec.calls().size(), 3u);
  const auto& send = rec.calls()[0];
  EXPECT_EQ(send.kind, Kind::Send);
  EXPECT_EQ(send.notification.ticker, "tick");
  EXPECT_EQ(send.notification.title, "Title");
  EXPECT_EQ(send.notification.message, "Body");
  EXPECT_EQ(send.notification.channel, "main");
  EXPECT_EQ(send.when, 91);
  EXPECT_EQ(send.notification.id, 5);
  EXPECT_EQ(send.notification.priority, 1);
  EXPECT_EQ(rec.calls()[1].kind, Kind::SendRepeat);
  EXPECT_EQ(rec.calls()[1].when, 730);
  EXPECT_EQ(rec.calls()[2].kind, Kind::Cancel);
  EXPECT_EQ(rec.calls()[2].notification.id, 5);

  rec.FailNextCall("no plugin class");
  EXPECT_THROW(plugin.SendNotification("t", "x", "y", "c", 1, 7, 0), NotificationError);
  EXPECT_EQ(rec.calls().size(), 3u);  // the failed call is not recorded
  plugin.CancelNotification(7);       // and only the next one failed
  // The cancels of ids 5 and 7.
  EXPECT_EQ(rec.Count(Kind::Cancel), 2);
  // The current plugin is shared by the whole process, so it is cleared before the next test.
  NotificationPlugin::SetCurrent(nullptr);
}

// Starts the plugin's clock at 07:00 and notes the id and local time of whatever is shown.
// TearDown removes the plugin while the members are still alive, since the handler writes to
// `shown` through the captured fixture.
class DesktopNotificationTest : public ::testing::Test {
 protected:
  void SetUp() override {
    DesktopNotificationOptions o;
    o.useNotifySend = false;  // the log and the event, never a real desktop notification
    desk = &NotificationPlugin::Use<DesktopNotificationPlugin>(o);
    desk->SetLocalTime(7 * kHour);  // day 0, 07:00:00
    desk->onShown().Add([this](const Notification& n) { shown.push_back({n.id, desk->localNow()}); });
  }
  void TearDown() override { NotificationPlugin::SetCurrent(nullptr); }
  // Coarse frames: a day of virtual time in a blink.
  void Run(double seconds, float dt = 1.0f) { app.RunFor(static_cast<float>(seconds), dt); }

  struct Shown {
    int id;
    double at;
  };
  App app;
  DesktopNotificationPlugin* desk = nullptr;
  std::vector<Shown> shown;
};

TEST_F(DesktopNotificationTest, ADelayedNotificationShowsOnceAtItsTime) {
  LogCapture log;
  desk->SendNotification("tick", "Dewlets", "The sand is calm", "main", 90, 1, 0);
  // One second short of the 90 second delay; the two seconds after it cross the due time.
  Run(89);
  EXPECT_TRUE(shown.empty());
  Run(2);
  ASSERT_EQ(shown.size(), 1u);
  // A notification appears on the first frame that reaches its due time, so it may be up to one
  // frame late. The tolerances in these tests are the frame length plus a little for rounding.
  EXPECT_NEAR(shown[0].at, 7 * kHour + 90, 1.01);
  EXPECT_EQ(log.Count(LogLevel::Info, "notification 1: Dewlets / The sand is calm"), 1);
  // Three more hours show that it does not repeat.
  Run(3 * kHour, 60);
  EXPECT_EQ(shown.size(), 1u);
  EXPECT_TRUE(desk->scheduled().empty());
}

TEST_F(DesktopNotificationTest, ADailyNotificationShowsAtItsTimeOfDayAndAgainADayLater) {
  desk->SendRepeatNotification("tick", "Morning", "Come back", "daily", 730, 2, 0);
  desk->SendRepeatNotification("tick", "Early", "Tomorrow", "daily", 645, 3, 0);  // already past today
  // From 07:00 this reaches 07:29, a minute before the first is due. The next run ends at 07:31.
  // The 06:45 one had passed before the start, so it has to wait for day 1.
  Run(29 * 60, 10);
  EXPECT_TRUE(shown.empty());
  Run(2 * 60, 10);
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0].id, 2);
  EXPECT_NEAR(shown[0].at, 7.5 * kHour, 10.01);

  // Ends at 07:31 on day 1, which takes in 06:45 and then 07:30, in that order.
  Run(DesktopNotificationPlugin::kDay, 60);
  ASSERT_EQ(shown.size(), 3u);
  EXPECT_EQ(shown[1].id, 3);
  EXPECT_NEAR(shown[1].at, DesktopNotificationPlugin::kDay + 6.75 * kHour, 60.01);
  EXPECT_EQ(shown[2].id, 2);
  EXPECT_NEAR(shown[2].at, DesktopNotificationPlugin::kDay + 7.5 * kHour, 60.01);
}

TEST_F(DesktopNotificationTest, CancelledAndReplacedNotificationsNeverShowTheirOldSchedule) {
  desk->SendNotification("t", "Once", "m", "c", 60, 1, 0);
  desk->SendRepeatNotification("t", "Daily", "m", "c", 800, 2, 0);
  desk->SendNotification("t", "Old", "m", "c", 30, 3, 0);
  desk->SendNotification("t", "New", "m", "c", 600, 3, 0);  // the same id replaces the earlier one
  desk->CancelNotification(1);
  desk->CancelNotification(99);  // unknown: nothing happens
  // Runs from 07:00 to 09:00. The replacement for id 3 is due at 07:10 and the daily one at 08:00;
  // the cancelled one would have come at 07:01 and the replaced one after 30 seconds.
  Run(2 * kHour, 10);
  ASSERT_EQ(shown.size(), 2u);
  EXPECT_EQ(shown[0].id, 3);
  EXPECT_NEAR(shown[0].at, 7 * kHour + 600, 10.01);
  EXPECT_EQ(shown[1].id, 2);
  desk->CancelNotification(2);  // a daily one stops after it has shown
  // Two more days pass 08:00 twice, so a daily schedule that survived the cancel would show.
  Run(2 * DesktopNotificationPlugin::kDay, 60);
  EXPECT_EQ(shown.size(), 2u);
}

// The frame jumps from 07:00 on day 0 to 07:00 on day 3. The daily notification missed 07:30 on
// days 0, 1 and 2, yet shows once; with the single one that makes two.
TEST_F(DesktopNotificationTest, AStalledProgramShowsMissedOnesOnceAndKeepsTheDailyRhythm) {
  desk->SendRepeatNotification("t", "Daily", "m", "c", 730, 2, 0);
  desk->SendNotification("t", "Once", "m", "c", 60, 1, 0);
  app.Step(3.0f * 86400.0f);  // one frame after three days asleep
  EXPECT_EQ(shown.size(), 2u);
  ASSERT_EQ(desk->scheduled().size(), 1u);
  // The next time is 07:30 on day 3, worked out from the daily schedule and not from the late
  // frame, hence the tight tolerance.
  EXPECT_NEAR(desk->scheduled()[0].due, 3 * DesktopNotificationPlugin::kDay + 7.5 * kHour, 1e-6);
}

TEST_F(DesktopNotificationTest, BadArgumentsFailAndScheduleNothing) {
  // Times are read as hour times 100 plus minute: -1 is negative, 2400 has hour 24, 799 has minute
  // 99 and 1260 has minute 60. The limits 2359 and 0 are accepted below.
  for (int bad : {-1, 2400, 799, 1260}) {
    SCOPED_TRACE(bad);
    EXPECT_THROW(desk->SendRepeatNotification("t", "x", "m", "c", bad, 1, 0), NotificationError);
  }
  EXPECT_THROW(desk->SendNotification("t", "x", "m", "c", -5, 1, 0), NotificationError);
  EXPECT_TRUE(desk->scheduled().empty());
  EXPECT_NO_THROW(desk->SendRepeatNotification("t", "x", "m", "c", 2359, 1, 0));
  EXPECT_NO_THROW(desk->SendRepeatNotification("t", "x", "m", "c", 0, 2, 0));
}

// A line break in a title could start what looks like a separate log entry. Newline and carriage
// return each come out as a space, leaving one line.
TEST_F(DesktopNotificationTest, LogLinesCannotBeForgedByTheText) {
  LogCapture log;
  desk->SendNotification("t", "Hi\n[error] fake", "a\rb", "c", 0, 4, 0);
  // A delay of zero is due on the very next frame.
  app.Step(1 / 60.0f);
  ASSERT_EQ(log.lines().size(), 1u);
  EXPECT_EQ(log.lines()[0].text, "notification 4: Hi [error] fake / a b");
}

// Titles and texts an attacker might try: each must reach notify-send as exactly one argument,
// after the "--" that ends its options.
TEST(NotifySendTest, HostileTextIsPassedAsSingleArgumentsAfterTheEndOfOptions) {
  Notification n;
  n.title = "\"; rm -rf ~; echo $(id) `id` 'x";
  // Looks like options on purpose: placed after "--" it is plain text. The real urgency comes from
  // the priority, where 2 gives critical.
  n.message = "--urgency=critical -i /etc/passwd";
  n.priority = 2;
  auto args = NotifySend::Arguments("/usr/bin/notify-send", "Dewlets", n);
  EXPECT_EQ(args, (std::vector<std::string>{"/usr/bin/notify-send", "--app-name=Dewlets", "--urgency=critical", "--",
                                            n.title, n.message}));

  // With no title the ticker takes its place, and an empty message adds no argument.
  Notification empty;
  empty.ticker = "tick";
  empty.priority = -1;
  EXPECT_EQ(NotifySend::Arguments("ns", "Dewlets", empty),
            (std::vector<std::string>{"ns", "--app-name=Dewlets", "--urgency=low", "--", "tick"}));
}

// Runs the whole path, from the plugin through a real process start to the arguments as the
// program sees them.
TEST(NotifySendTest, TheLaunchedProgramReceivesExactlyTheVector) {
  // A stand-in program (not notify-send) that writes back the arguments it was given.
  namespace fs = std::filesystem;
  fs::path dir = fs::temp_directory_path() / ("dewlets-notify-" + std::to_string(::getpid()));
  fs::create_directories(dir);
  fs::path script = dir / "echo-args";
  fs::path out = dir / "args";
  {
    std::ofstream f(script);
    // Each argument ends in a NUL byte, as the title below contains a newline and could not be
    // split by lines. The quoted "$@" keeps the arguments as they were passed.
    f << "#!/bin/sh\nprintf '%s\\0' \"$@\" > '" << out.string() << "'\n";
  }
  // Includes the execute permission, without which the script could not be started.
  fs::permissions(script, fs::perms::owner_all);
  // A relative and an empty entry stand before the real directory, and the search still gets to
  // it. A program that is in none of the directories gives an empty string.
  EXPECT_EQ(NotifySend::Find("relative/bin::" + dir.string(), "echo-args"), script.string());
  EXPECT_EQ(NotifySend::Find("/nonexistent:" + dir.string(), "missing"), "");

  App app;
  DesktopNotificationOptions o;
  o.program = script.string();
  o.appName = "Dewlets";  // the engine's own default is the product name of AppIdentity
  auto& desk = NotificationPlugin::Use<DesktopNotificationPlugin>(o);
  // Were a shell to interpret this title, the substitution would create the file "pwned"; its
  // absence is checked at the end.
  std::string hostile = "$(touch " + (dir / "pwned").string() + "); \"quoted\"\nline";
  desk.SendNotification("t", hostile, "-u critical", "c", 0, 1, 0);
  app.Step(1 / 60.0f);
  // The program runs as a separate process, so its output file can be read only once it has
  // finished.
  desk.WaitForLaunches();

  std::ifstream in(out, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  std::vector<std::string> got;
  std::string item;
  while (std::getline(ss, item, '\0')) got.push_back(item);
  // The program's own path is missing because "$@" leaves out the script name. Priority 0 gives
  // normal urgency.
  EXPECT_EQ(got, (std::vector<std::string>{"--app-name=Dewlets", "--urgency=normal", "--", hostile, "-u critical"}));
  EXPECT_FALSE(fs::exists(dir / "pwned"));
  NotificationPlugin::SetCurrent(nullptr);
  fs::remove_all(dir);
}

}  // namespace
