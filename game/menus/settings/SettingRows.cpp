/*
 * Describes each setting as a pair of functions over a choice index, so the dialog needs no
 * knowledge of where a value is kept. Display settings use the index itself as the stored value,
 * while the daily reminder translates between an index and a time of day.
 */
#include "game/menus/settings/SettingRows.h"

#include "game/menus/settings/DisplaySetting.h"
#include "game/notify/GameNotifications.h"

namespace {

// A row for one of the display settings, stored under its own key.
SettingRow Display(const char* key, const char* caption, std::vector<std::string> choices) {
  // Both functions capture the key as a bare pointer, so it must outlive the table; the string
  // constants passed here do.
  return {key, caption, std::move(choices), [key] { return DisplaySetting::Get(key); },
          [key](int v) { DisplaySetting::Set(key, v); }};
}

// The daily reminder: off, or one of the offered times of day.
SettingRow DailyReminder() {
  constexpr auto& times = GameNotifications::DAILY_TIMES;
  std::vector<std::string> choices{"オフ"};
  // Times are hours times 100 plus minutes, and minutes below 10 get a leading zero: 830 becomes
  // "8:30" and 1905 becomes "19:05".
  for (int t : times) choices.push_back(std::to_string(t / 100) + ":" + (t % 100 < 10 ? "0" : "") + std::to_string(t % 100));
  return {GameNotifications::DAILY_KEY, "まいにちのおしらせ", choices,
          [] {
            if (!GameNotifications::DailyEnabled()) return 0;
            // Choice 0 is off, so the time at position i is choice i + 1. An enabled time that is
            // not among those offered shows as off.
            for (size_t i = 0; i < std::size(times); ++i)
              if (times[i] == GameNotifications::DailyTime()) return static_cast<int>(i) + 1;
            return 0;
          },
          [](int i) {
            // Index 0 and any index outside the table switch the reminder off, passing the current
            // time back so that it is kept.
            if (i <= 0 || i > static_cast<int>(std::size(times)))
              GameNotifications::SetDaily(false, GameNotifications::DailyTime());
            else
              GameNotifications::SetDaily(true, times[i - 1]);
          }};
}

}  // namespace

const std::vector<SettingRow>& SettingRows::All() {
  // Built on the first call and kept for the rest of the run, so the returned reference stays
  // valid.
  static const std::vector<SettingRow> rows = {
      Display(DisplaySetting::TEXT_SIZE, "もじの大きさ", {"ふつう", "大きい"}),
      Display(DisplaySetting::REDUCED_MOTION, "うごきをへらす", {"オフ", "オン"}),
      Display(DisplaySetting::RARITY_SHAPES, "レアをかたちでしめす", {"オフ", "オン"}),
      {GameNotifications::ADTIME_KEY, "アドタイムのおしらせ", {"オフ", "オン"},
       [] { return GameNotifications::AdTimeEnabled() ? 1 : 0; },
       [](int v) { GameNotifications::SetAdTimeEnabled(v == 1); }},
      DailyReminder(),
  };
  return rows;
}
