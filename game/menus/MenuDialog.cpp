#include "game/menus/MenuDialog.h"

#include "engine/core/Debug.h"
#include "engine/ui/Button.h"
#include "game/menus/BaseButtonDown.h"
#include "game/menus/CreditDialog.h"
#include "game/menus/TermsDialog.h"
#include "game/menus/VolumeSettingDialog.h"
#include "game/menus/help/HelpDialog.h"
#include "game/menus/settings/DisplaySettingDialog.h"
#include "game/sound/SoundData.h"
#include "vantic/dialog/DialogManager.h"

namespace {

// Binds `button` to show the dialog of class D registered when the button is pressed (a scene
// may register it after the menu's first frame).
template <class D>
void BindShow(engine::Button* button) {
  BaseButtonDown::OnClick(
      button,
      [] {
        if (auto* d = Vantic::Dialog::DialogManager::GetInstance().GetDialog<D>())
          d->Show();
        else
          engine::Debug::LogWarning("this scene has no dialog for the menu entry; nothing is shown");
      },
      SoundData::SE_BUTTON);
}

}  // namespace

void MenuDialog::Start() {
  BindShow<VolumeSettingDialog>(volumeButton.Get());
  BindShow<CreditDialog>(creditButton.Get());
  BindShow<HelpDialog>(helpButton.Get());
  BindShow<TermsDialog>(termsButton.Get());
  BindShow<DisplaySettingDialog>(displayButton.Get());
  BaseMenuDialog::Start();
}
