#pragma once
// The game's two local notifications, each off until the player turns it on in the settings
// dialog (stored in the preferences):
//   - the end of an advert period: scheduled when a period starts, for the moment it ends
//     ("アドタイムがおわったよ"); a restarted period replaces it;
//   - a daily reminder at a time of day the player picks.
// A plugin that refuses a call is logged; the game goes on without the notification.
class GameNotifications {
 public:
  static constexpr int ADTIME_END_ID = 1;
  static constexpr int DAILY_REMINDER_ID = 2;
  static constexpr const char* CHANNEL = "dewlets";
  static constexpr const char* ADTIME_TITLE = "アドタイム";
  static constexpr const char* ADTIME_MESSAGE = "アドタイムがおわったよ";
  static constexpr const char* DAILY_TITLE = "デュウレット";
  static constexpr const char* DAILY_MESSAGE = "デュウレットがまってるよ。さがしにいこう！";

  /// Preference keys (stored ints): the two switches (0 off, 1 on) and the reminder's time of day
  /// (hour × 100 + minute).
  static constexpr const char* ADTIME_KEY = "notifyAdTime";
  static constexpr const char* DAILY_KEY = "notifyDaily";
  static constexpr const char* DAILY_TIME_KEY = "notifyDailyTime";
  /// The reminder times the settings offer, and the one used until the player picks another.
  static constexpr int DAILY_TIMES[] = {800, 1200, 1900};
  static constexpr int DEFAULT_DAILY_TIME = 1900;

  static bool AdTimeEnabled();
  static void SetAdTimeEnabled(bool on);
  static bool DailyEnabled();
  /// The reminder's time of day (a stored value that is not a time of day reads as the default).
  static int DailyTime();
  /// Stores the switch and the time and schedules (or cancels) the daily reminder.
  static void SetDaily(bool on, int timeOfDay);

  /// An advert period started (or restarted) and runs `secondsLeft` more: the end notification,
  /// when switched on, replaces any earlier one.
  static void OnAdPeriodStarted(double secondsLeft);
};
