// The notification bridge over the recording plugin, on a pinned clock.
#include <gtest/gtest.h>

#include "engine/notify/RecordingNotificationPlugin.h"
#include "vantic/notification/LocalNotification.h"

using namespace Vantic;
using engine::NotificationPlugin;
using engine::RecordingNotificationPlugin;
using Kind = RecordingNotificationPlugin::Call::Kind;

namespace {

// The recording plugin notes each accepted call for inspection, and the bridge reads the time from
// now_, so the expected delays are exact and do not depend on when the test runs.
class LocalNotificationTest : public ::testing::Test {
 protected:
  LocalNotificationTest() : rec_(NotificationPlugin::Use<RecordingNotificationPlugin>()) {
    LocalNotification::SetClock([this] { return now_; });
  }
  ~LocalNotificationTest() override {
    // Clear cancels every recorded id through the plugin, so it runs while the plugin is still
    // current. The clock must go as well, because its lambda holds a pointer to this fixture.
    LocalNotification::Clear();
    LocalNotification::SetClock(nullptr);
    LocalNotification::SetPluginClassName({});
    NotificationPlugin::SetCurrent(nullptr);
  }
  void Schedule(int id, double inSeconds, bool repeat = false) {
    LocalNotification::Set(id, now_ + inSeconds, "タイトル", "本文", "ティッカー", "general", 1, repeat, 0);
  }

  LocalDateTime now_ = LocalDateTime::FromParts(2026, 12, 26, 7, 0);
  RecordingNotificationPlugin& rec_;
};

TEST_F(LocalNotificationTest, SetSendsTheRoundedDelayOrTheTimeOfDayAndRecordsEachIdOnce) {
  Schedule(5, 90.5);
  ASSERT_EQ(rec_.calls().size(), 1u);
  const auto& c = rec_.calls()[0];
  EXPECT_EQ(c.kind, Kind::Send);
  EXPECT_EQ(c.when, 91);  // 90.5 s rounds away from zero
  EXPECT_EQ(c.notification.ticker, "ティッカー");
  EXPECT_EQ(c.notification.title, "タイトル");
  EXPECT_EQ(c.notification.message, "本文");
  EXPECT_EQ(c.notification.channel, "general");
  EXPECT_EQ(c.notification.id, 5);
  EXPECT_EQ(c.notification.priority, 1);
  Schedule(5, 30);
  EXPECT_EQ(LocalNotification::registeredNotifications().size(), 1u);

  Schedule(6, 30 * 60, true);  // 07:30
  EXPECT_EQ(rec_.calls().back().kind, Kind::SendRepeat);
  // A repeating notification carries a time of day instead of a delay, as hour * 100 + minute:
  // 07:00 plus 1800 s is 07:30, so 7 * 100 + 30 = 730.
  EXPECT_EQ(rec_.calls().back().when, 730);
  // Negative halves also round away from zero, so -2.5 becomes -3. The fire date uses the same
  // whole seconds: 10.4 becomes 10.
  EXPECT_DOUBLE_EQ(LocalNotification::GetRequiredSeconds(now_ - 2.5), -3.0);
  EXPECT_DOUBLE_EQ(LocalNotification::GetFireData(now_ + 10.4).seconds, (now_ + 10).seconds);
}

TEST_F(LocalNotificationTest, APastDateCallsNothingAndRecordsNothing) {
  Schedule(1, -1);
  Schedule(2, -3600, true);
  EXPECT_TRUE(rec_.calls().empty());
  EXPECT_TRUE(LocalNotification::registeredNotifications().empty());
  Schedule(3, 0);  // now is not earlier than now
  EXPECT_EQ(rec_.calls().size(), 1u);
  // A UTC time is moved to local time first.
  double offset = LocalNotification::UtcOffsetSeconds();
  // Subtracting the offset gives the UTC form of now_. Moved back to local time it equals now_,
  // which still counts as valid; one second less is past.
  EXPECT_TRUE(LocalNotification::CheckForValidDates(now_ - offset, true));
  EXPECT_FALSE(LocalNotification::CheckForValidDates(now_ - offset - 1, true));
}

TEST_F(LocalNotificationTest, CancelAlwaysCallsThePluginAndClearCancelsEveryRecordedId) {
  Schedule(5, 60);
  LocalNotification::Cancel(5);
  EXPECT_EQ(rec_.calls().back().kind, Kind::Cancel);
  EXPECT_TRUE(LocalNotification::registeredNotifications().empty());
  LocalNotification::Cancel(42);  // never scheduled: still asked to cancel
  EXPECT_EQ(rec_.Count(Kind::Cancel), 2);

  // This empties only the plugin's record of calls, so the three cancels counted below belong to
  // ids 1, 2 and 3.
  rec_.Clear();
  for (int id : {1, 2, 3}) Schedule(id, 60);
  LocalNotification::Clear();
  EXPECT_EQ(rec_.Count(Kind::Cancel), 3);
  EXPECT_TRUE(LocalNotification::registeredNotifications().empty());
}

TEST_F(LocalNotificationTest, APluginFailureReachesTheCallerAndTheIdIsNotRecorded) {
  rec_.FailNextCall("the device refused");
  EXPECT_THROW(Schedule(9, 60), engine::NotificationError);
  // An id may be recorded only once the plugin call has succeeded; otherwise a refused
  // notification would be listed as scheduled.
  EXPECT_TRUE(LocalNotification::registeredNotifications().empty());
  // A wrong class name in the settings is reported, not ignored.
  LocalNotification::SetPluginClassName("com.example.Missing");
  try {
    Schedule(10, 60);
    FAIL() << "no error";
  } catch (const engine::NotificationError& e) {
    EXPECT_NE(std::string(e.what()).find("com.example.Missing"), std::string::npos);
  }
  EXPECT_TRUE(rec_.calls().empty());
  EXPECT_EQ(LocalNotification::ANDROID_PLUGIN_LOCAL_NOTIFICATION(), "com.example.Missing");
}

}  // namespace
