/*
 * Starts the title music and binds the tap, which branches on a stored flag. While the flag is
 * unset, the tap only shows the notice and leaves the login to that dialog. Once it is set, login,
 * content update and the move to Home follow as nested callbacks.
 */
#include "game/title/TitleButtonDown.h"

#include "engine/ui/Button.h"
#include "game/api/ApiAccess.h"
#include "game/content/ContentUpdate.h"
#include "game/data/PrefsData.h"
#include "game/data/PrefsDeffine.h"
#include "game/nav/SceneController.h"
#include "game/sound/SoundData.h"
#include "game/title/HeadsUp.h"
#include "vantic/dialog/DialogManager.h"
#include "vantic/sound/BGMPlayer.h"

void TitleButtonDown::Start() {
  Vantic::Sound::BGMPlayer::Play(SoundData::BGM_TITLE);
  OnClick(
      button.Get(),
      [] {
        if (!PrefsData::LoadBoolUserData(PrefsDeffine::IS_HEADSUP)) {
          if (auto* notice = Vantic::Dialog::DialogManager::GetInstance().GetDialog<HeadsUp>()) notice->Show();
          return;
        }
        // After the login, the content update (it never holds the player back), then Home.
        ApiAccess::Title([] {
          ContentUpdate::Run([] {
            if (auto* c = SceneController::Instance()) c->NextScene(SceneController::HOME_SCENE);
          });
        });
      },
      SoundData::SE_BUTTON);
}
