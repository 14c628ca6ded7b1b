#include "game/menus/settings/SettingRows.h"

#include "game/menus/settings/DisplaySetting.h"

namespace {

// A row for one of the display settings, stored under its own key.
SettingRow Display(const char* key, const char* caption, std::vector<std::string> choices) {
  return {key, caption, std::move(choices), [key] { return DisplaySetting::Get(key); },
          [key](int v) { DisplaySetting::Set(key, v); }};
}

}  // namespace

const std::vector<SettingRow>& SettingRows::All() {
  static const std::vector<SettingRow> rows = {
      Display(DisplaySetting::TEXT_SIZE, "もじの大きさ", {"ふつう", "大きい"}),
      Display(DisplaySetting::REDUCED_MOTION, "うごきをへらす", {"オフ", "オン"}),
      Display(DisplaySetting::RARITY_SHAPES, "レアをかたちでしめす", {"オフ", "オン"}),
  };
  return rows;
}
