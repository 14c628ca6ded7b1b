/*
 * Sets up the picture-book scene and puts a save in front of leaving it. The footer hands over the
 * scene move as a function, and FavoriteAPI passes it on with the cached favourites as the step to
 * follow the request. Scene references that are not set are skipped.
 */
#include "game/library/LibraryContoroller.h"

#include "engine/ui/Text.h"
#include "game/api/ApiAccess.h"
#include "game/data/Cache.h"
#include "game/footer/FooterButtonManager.h"
#include "game/library/HintModal.h"
#include "game/library/LibraryDetailModal.h"
#include "game/library/LibraryDewletManager.h"
#include "game/menus/TutorialController.h"
#include "game/menus/TutorialDefine.h"
#include "game/sound/SoundData.h"
#include "vantic/dialog/DialogManager.h"
#include "vantic/sound/BGMPlayer.h"
#include "vantic/sound/SEPlayer.h"

void LibraryContoroller::Start() {
  SceneBase::Start();
  // 1. Leaving through the footer saves the favourites first; the move waits for the answer.
  if (auto* footer = footerButtonManager.Get()) {
    // Holds no pointer to this controller; the move is handed on, never called here, so the
    // request decides when the scene changes.
    footer->UpdateButton([](std::function<void()> move) {
      Vantic::Sound::SEPlayer::Play(SoundData::SE_BUTTON);
      FavoriteAPI(std::move(move));
    });
  }
  // 2. Music.
  Vantic::Sound::BGMPlayer::Play(SoundData::BGM_LIBRARY, 1.0f, 1.0f);
  // 3. Cards and grid.
  if (auto* hint = hintModal.Get()) hint->Initialize();
  if (auto* detail = libraryDetailModal.Get()) detail->Initialize();
  if (auto* grid = libraryDewletManager.Get()) grid->Initialize();
  // 4. Species owned.
  if (auto* rate = UserRate.Get()) {
    auto user = Cache::UserData();
    // Without user data the count reads 0.
    rate->SetText(std::to_string(user ? user->userCharas().size() : 0));
  }
  // 5. First visit.
  if (!TutorialController::IsDone(TutorialDefine::ISLIBRARY))
    StartCoroutine(TutorialController().TutorialDialogShow(TutorialDefine::ISLIBRARY, {}));
}

void LibraryContoroller::OnAndroidBackKey() { Vantic::Dialog::DialogManager::GetInstance().OnAndroidBackKey(); }

// Works on a copy of the cached list. Without user data it sends an empty list and still passes
// the follow-up step along.
void LibraryContoroller::FavoriteAPI(std::function<void()> after) {
  auto user = Cache::UserData();
  const std::vector<int> ids = user ? user->favoriteDewlet : std::vector<int>{};
  ApiAccess::Favorite(ids, std::move(after));
}
