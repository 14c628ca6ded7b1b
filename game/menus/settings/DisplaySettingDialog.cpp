/*
 * Connects each choice button to the setting of the same row and column, and colours the faces
 * from the stored values. After a press the setter runs first and Refresh then reads every row
 * back, so the highlight shows what was really stored.
 */
#include "game/menus/settings/DisplaySettingDialog.h"

#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"
#include "game/menus/BaseButtonDown.h"
#include "game/menus/DialogLook.h"
#include "game/menus/settings/SettingRows.h"
#include "game/sound/SoundData.h"

void DisplaySettingDialog::Start() {
  const auto& table = SettingRows::All();
  engine::Ref<DisplaySettingDialog> self(this);
  // Stops at the shorter of the two lists, so a row without controls, or controls without a row,
  // is left out.
  for (size_t r = 0; r < rows.size() && r < table.size(); ++r)
    for (size_t i = 0; i < rows[r].buttons.size(); ++i)
      BaseButtonDown::OnClick(
          rows[r].buttons[i].Get(),
          [self, r, i] {
            // The handler keeps only the indices and the guarded reference; the choice is stored
            // even if the dialog is gone, and only the redraw is skipped.
            SettingRows::All()[r].set(static_cast<int>(i));
            if (self) self->Refresh();
          },
          SoundData::SE_BUTTON);
  Refresh();
  SingleButtonDialog::Start();
}

bool DisplaySettingDialog::Show() {
  Refresh();
  return SingleButtonDialog::Show();
}

void DisplaySettingDialog::Refresh() {
  const auto& table = SettingRows::All();
  for (size_t r = 0; r < rows.size() && r < table.size(); ++r) {
    int current = table[r].get();
    for (size_t i = 0; i < rows[r].faces.size(); ++i)
      if (auto* g = rows[r].faces[i].Get())
        g->SetColor(static_cast<int>(i) == current ? DialogLook::DECIDE : DialogLook::CANCEL);
  }
}
