/*
 * Keeps the player's two notification choices in the preferences and brings the scheduled
 * notifications in line with them. Each kind has one fixed id, which is used both to set and to
 * cancel it. The daily reminder is scheduled as soon as it is switched on, whereas the
 * advert-period one waits until a period starts.
 */
#include "game/notify/GameNotifications.h"

#include <cmath>

#include "engine/core/Debug.h"
#include "engine/notify/NotificationPlugin.h"
#include "game/data/PrefsData.h"
#include "vantic/notification/LocalNotification.h"

using Vantic::LocalNotification;
using Vantic::LocalDateTime;

namespace {

// Runs one call to the plugin; a refusal is logged rather than passed to the screens.
template <class F>
void Guarded(const char* what, F&& call) {
  // Only the plugin's own error type is caught; any other exception still reaches the caller.
  try {
    call();
  } catch (const engine::NotificationError& e) {
    engine::Debug::LogWarningFormat("notification: {} was not done: {}", what, e.what());
  }
}

// The next moment at `timeOfDay` (today when still ahead, else tomorrow).
LocalDateTime NextAt(int timeOfDay) {
  LocalDateTime now = LocalNotification::Now();
  // Rounds down to the start of the current day and adds the time: 830 gives 8 * 3600 + 30 * 60 =
  // 30600 seconds after midnight.
  double midnight = std::floor(now.seconds / LocalDateTime::kDay) * LocalDateTime::kDay;
  LocalDateTime due{midnight + (timeOfDay / 100) * 3600.0 + (timeOfDay % 100) * 60.0};
  // A time equal to now still counts as today; only one already past moves on by a day.
  if (due < now) due = due + LocalDateTime::kDay;
  return due;
}

}  // namespace

bool GameNotifications::AdTimeEnabled() { return PrefsData::LoadIntData(ADTIME_KEY) == 1; }

void GameNotifications::SetAdTimeEnabled(bool on) {
  PrefsData::SaveIntData(ADTIME_KEY, on ? 1 : 0);
  // Switching on schedules nothing by itself; the next OnAdPeriodStarted does that.
  if (!on) Guarded("cancelling the advert-period notification", [] { LocalNotification::Cancel(ADTIME_END_ID); });
}

bool GameNotifications::DailyEnabled() { return PrefsData::LoadIntData(DAILY_KEY) == 1; }

int GameNotifications::DailyTime() {
  int t = PrefsData::LoadIntData(DAILY_TIME_KEY);
  // A stored 0 counts as no choice and gives the default, like an invalid time.
  return t > 0 && engine::IsValidTimeOfDay(t) ? t : DEFAULT_DAILY_TIME;
}

void GameNotifications::SetDaily(bool on, int timeOfDay) {
  if (!engine::IsValidTimeOfDay(timeOfDay)) timeOfDay = DEFAULT_DAILY_TIME;
  // Both values are stored before the plugin is called, so a refused call doesn't lose the
  // player's choice.
  PrefsData::SaveIntData(DAILY_KEY, on ? 1 : 0);
  PrefsData::SaveIntData(DAILY_TIME_KEY, timeOfDay);
  if (!on) {
    Guarded("cancelling the daily reminder", [] { LocalNotification::Cancel(DAILY_REMINDER_ID); });
    return;
  }
  Guarded("scheduling the daily reminder", [timeOfDay] {
    LocalNotification::Set(DAILY_REMINDER_ID, NextAt(timeOfDay), DAILY_TITLE, DAILY_MESSAGE, DAILY_MESSAGE, CHANNEL, 0,
                           true, 0);
  });
}

void GameNotifications::OnAdPeriodStarted(double secondsLeft) {
  // Written as a negated comparison so that NaN is turned away along with zero and negative
  // values.
  if (!AdTimeEnabled() || !(secondsLeft > 0)) return;
  Guarded("scheduling the advert-period notification", [secondsLeft] {
    // A restarted period: the old end goes first, so only the new one shows.
    LocalNotification::Cancel(ADTIME_END_ID);
    LocalNotification::Set(ADTIME_END_ID, LocalNotification::Now() + secondsLeft, ADTIME_TITLE, ADTIME_MESSAGE,
                           ADTIME_MESSAGE, CHANNEL, 0, false, 0);
  });
}
