#include "game/menus/settings/DisplaySetting.h"

#include "engine/ui/DisplayPreferences.h"
#include "game/data/PrefsData.h"

int DisplaySetting::Get(const char* key) {
  int v = PrefsData::LoadIntData(key);
  // Every setting is a choice of two; anything else is a damaged file and counts as the default.
  return v == 0 || v == 1 ? v : 0;
}

void DisplaySetting::Set(const char* key, int value) {
  PrefsData::SaveIntData(key, value);
  Apply();
}

void DisplaySetting::Apply() {
  engine::DisplayPreferences::SetTextScale(LargeText() ? LARGE_TEXT_SCALE : 1.0f);
  engine::DisplayPreferences::SetReducedMotion(ReducedMotion());
}
