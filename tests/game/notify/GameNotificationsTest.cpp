// The game's notifications through the recording plugin: off until switched on, the advert
// period's end scheduled and replaced, the daily reminder from the settings row.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/notify/RecordingNotificationPlugin.h"
#include "engine/prefs/Prefs.h"
#include "game/data/PrefsData.h"
#include "game/menus/settings/SettingRows.h"
#include "game/notify/GameNotifications.h"
#include "tests/support/TempFolder.h"
#include "vantic/notification/LocalNotification.h"

using engine::RecordingNotificationPlugin;
using Kind = RecordingNotificationPlugin::Call::Kind;
using Vantic::LocalDateTime;
using Vantic::LocalNotification;

namespace {

// Drives the game's notifications through a plugin that records its calls, and checks which calls
// follow from a settings row or a started advert period. The constructor installs the recorder,
// points the preferences at a temporary folder and forgets loaded state, so a test does not see
// choices saved by another. Tests set a choice through its row and read the recorded calls,
// clearing them between phases so that a count covers one phase.
class GameNotificationsTest : public ::testing::Test {
 protected:
  GameNotificationsTest() : rec_(engine::NotificationPlugin::Use<RecordingNotificationPlugin>()) {
    engine::Prefs::SetFolder(folder_.path());
    PrefsData::ForgetLoadedState();
    // Fixed at 10:00, so of the daily choices 8:00 has passed while 12:00 and 19:00 are still
    // ahead.
    LocalNotification::SetClock([] { return LocalDateTime::FromParts(2026, 12, 26, 10, 0); });
  }
  // Clock, plugin and loaded preferences outlive the fixture, so they are reset here; folder_ is
  // destroyed only after this body.
  ~GameNotificationsTest() override {
    LocalNotification::Clear();
    LocalNotification::SetClock(nullptr);
    engine::NotificationPlugin::SetCurrent(nullptr);
    PrefsData::ForgetLoadedState();
  }
  static const SettingRow& Row(const std::string& key) {
    const auto& rows = SettingRows::All();
    // The key must name a row in the table, since the search result is dereferenced directly.
    return *std::find_if(rows.begin(), rows.end(), [&](const SettingRow& r) { return r.key == key; });
  }
  testsupport::TempFolder folder_{"dewlets-notify"};
  RecordingNotificationPlugin& rec_;
};

TEST_F(GameNotificationsTest, TheAdvertPeriodEndIsScheduledOnlyWhenSwitchedOnAndARestartReplacesIt) {
  GameNotifications::OnAdPeriodStarted(600);
  EXPECT_TRUE(rec_.calls().empty()) << "off until the player turns it on";

  Row(GameNotifications::ADTIME_KEY).set(1);
  EXPECT_EQ(Row(GameNotifications::ADTIME_KEY).get(), 1);
  GameNotifications::OnAdPeriodStarted(600);
  ASSERT_EQ(rec_.Count(Kind::Send), 1);
  // Refers into the recorder's list, so it is read before the next Clear.
  const auto& sent = rec_.calls().back();
  EXPECT_EQ(sent.when, 600);
  EXPECT_EQ(sent.notification.message, "アドタイムがおわったよ");
  EXPECT_EQ(sent.notification.id, GameNotifications::ADTIME_END_ID);

  rec_.Clear();
  GameNotifications::OnAdPeriodStarted(300.4);  // restarted: the old end is cancelled first
  ASSERT_EQ(rec_.calls().size(), 2u);
  EXPECT_EQ(rec_.calls()[0].kind, Kind::Cancel);
  // The fraction is dropped: 300.4 is recorded as 300.
  EXPECT_EQ(rec_.calls()[1].when, 300);

  rec_.Clear();
  Row(GameNotifications::ADTIME_KEY).set(0);
  // Switching off cancels the pending end at once, without waiting for another advert period.
  EXPECT_EQ(rec_.Count(Kind::Cancel), 1);
  GameNotifications::OnAdPeriodStarted(600);
  EXPECT_EQ(rec_.Count(Kind::Send), 0);
}

TEST_F(GameNotificationsTest, TheDailyReminderRepeatsAtThePickedTimeAndARefusalIsOnlyLogged) {
  const SettingRow& daily = Row(GameNotifications::DAILY_KEY);
  EXPECT_EQ(daily.get(), 0);
  EXPECT_EQ(daily.choices, (std::vector<std::string>{"オフ", "8:00", "12:00", "19:00"}));
  daily.set(2);
  ASSERT_EQ(rec_.Count(Kind::SendRepeat), 1);
  // For a repeat, the time of day is recorded as hour * 100 + minute: choice 2 is 12:00, hence
  // 1200, and 8:00 gives 800.
  EXPECT_EQ(rec_.calls().back().when, 1200);
  EXPECT_EQ(daily.get(), 2);
  daily.set(1);  // 08:00 has passed today: the plugin is still told the time of day
  EXPECT_EQ(rec_.calls().back().when, 800);
  daily.set(0);
  EXPECT_EQ(rec_.calls().back().kind, Kind::Cancel);
  EXPECT_EQ(daily.get(), 0);

  // The failure must neither escape from set nor put the row back to 0, the choice held just
  // before.
  rec_.FailNextCall("refused");
  EXPECT_NO_THROW(daily.set(3));
  EXPECT_EQ(daily.get(), 3) << "the choice is kept even when the device refused";
}

}  // namespace
