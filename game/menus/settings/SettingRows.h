#pragma once
// The rows of the settings dialog, in order. Each row is a caption and two or more choices; the
// dialog reads the current choice with `get` and stores a pressed one with `set`. To add a row,
// add one entry to the table in SettingRows.cpp; the dialog lays out and scrolls every row.
//
// A row's choice buttons are named `<key>Choice<i>` (scripted runs and tests press them).
#include <functional>
#include <string>
#include <vector>

struct SettingRow {
  std::string key;      // names the row's objects (and usually the stored preference)
  std::string caption;  // what the row sets, in the player's words
  std::vector<std::string> choices;
  std::function<int()> get;         // index of the current choice
  std::function<void(int)> set;     // stores and applies the chosen index
};

class SettingRows {
 public:
  /// Every row of the settings dialog, in display order.
  static const std::vector<SettingRow>& All();
};
