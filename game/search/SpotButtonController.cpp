/*
 * Runs one stage's spot view, from its appearance to the request for a round. Start and OnEnable
 * both lead to Shown, which readies the buttons and calls Build the first time. Build works out
 * the open flags, queues announcements in SpotDialog and attaches the taps, which end in OnSpot.
 * The stage chosen must already be stored when the view appears, because the special stage is
 * treated differently.
 */
#include "game/search/SpotButtonController.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "game/api/ApiAccess.h"
#include "game/data/Cache.h"
#include "game/data/PrefsData.h"
#include "game/data/PrefsDeffine.h"
#include "game/data/SearchDeffine.h"
#include "game/fade/FadeManager.h"
#include "game/nav/SceneController.h"
#include "game/menus/BaseButtonDown.h"
#include "game/search/CompleteDialog.h"
#include "game/search/SearchController.h"
#include "game/search/SpotDialog.h"
#include "game/sound/SoundData.h"
#include "vantic/dialog/DialogManager.h"

// The key is the prefix followed by the index counted from 0, so the final spot's key ends in 4.
// Build writes the same key.
bool SpotButtonController::IsDialogShow(int index) {
  return !PrefsData::LoadBoolUserData(std::string(PrefsDeffine::SPOT_OPEN) + std::to_string(index));
}

void SpotButtonController::Start() {
  started_ = true;
  Shown();
}

// Being switched on can come before Start; the flag keeps that first showing from running twice.
void SpotButtonController::OnEnable() {
  if (started_) Shown();
}

// Buttons are enabled again here because OnSpot disables them before its request.
void SpotButtonController::Shown() {
  for (auto& s : spotButtonObjects)
    if (s.button) s.button->SetInteractable(true);
  if (searchController) searchController->FadeComplete(gameObject());
  if (backButton) {
    backButton->gameObject()->SetActive(true);
    backButton->SetInteractable(true);
  }
  if (!built_) Build();
}

// Must run once per view, since a second run would attach a second handler to each button.
void SpotButtonController::Build() {
  built_ = true;
  spotFlag.clear();
  auto user = Cache::UserData();
  const u_spot spots = user && user->userSpot() ? *user->userSpot() : u_spot{};
  spotFlag = {spots.spot1, spots.spot2, spots.spot3, spots.spot4};
  if (SearchController::IsDewletWonderLand()) {
    const int master = SearchController::MasterSpecies();
    // With 50 species in the table the final spot opens at 49 owned. An empty table would give 0
    // >= -1, so the check on master keeps it closed then.
    spotFlag.push_back(master > 0 && SearchController::OwnedSpecies() >= master - 1);
    auto* dialog = Vantic::Dialog::DialogManager::GetInstance().GetDialog<SpotDialog>();
    for (size_t i = 0; i < spotFlag.size(); ++i) {
      if (!spotFlag[i]) {
        if (i < spotButtonObjects.size() && spotButtonObjects[i].image) spotButtonObjects[i].image->SetActive(true);
      } else if (IsDialogShow(static_cast<int>(i))) {
        // Stored when queued, not when read, so the announcement isn't queued again on a later
        // visit.
        PrefsData::SaveIntData(std::string(PrefsDeffine::SPOT_OPEN) + std::to_string(i), 1);
        if (dialog) dialog->SetOpenContents(static_cast<int>(i));
      }
    }
    // Started once for the whole queue; SpotDialog moves on to the next page itself.
    if (dialog && dialog->IsCache()) dialog->StartCoroutine(dialog->ShowDialog());
  }
  engine::Ref<SpotButtonController> self(this);
  for (size_t i = 0; i < spotButtonObjects.size(); ++i)
    BaseButtonDown::OnClick(
        spotButtonObjects[i].button.Get(),
        [self, i] {
          if (self) self->OnSpot(i);
        },
        SoundData::SE_BUTTON);
}

void SpotButtonController::OnSpot(size_t index) {
  // A tap while the view is still being uncovered would start the move into the round inside
  // the view's own fade; the spots answer once the screen is fully shown.
  if (Fade::FadeManager::IsFading()) return;
  // Flags count only on the special stage; elsewhere a spot is open whatever the user's record
  // says.
  const bool open = !SearchController::IsDewletWonderLand() || (index < spotFlag.size() && spotFlag[index]);
  auto& dialogs = Vantic::Dialog::DialogManager::GetInstance();
  if (!open) {
    if (auto* dialog = dialogs.GetDialog<SpotDialog>()) {
      dialog->SetContent(static_cast<int>(index));
      dialog->Show();
    }
    return;
  }
  SearchDeffine::SpotId = spotButtonObjects[index].id;
  // With the collection complete, the final spot shows the notice and asks for no round.
  if (SearchDeffine::SpotId == SearchDeffine::kingSpotId && SearchDeffine::IsCompleate) {
    if (auto* dialog = dialogs.GetDialog<CompleteDialog>()) dialog->Show();
    return;
  }
  // One request at a time: every spot waits until the server has answered (or failed).
  for (auto& s : spotButtonObjects)
    if (s.button) s.button->SetInteractable(false);
  ApiAccess::Collect(SearchDeffine::StageId, SearchDeffine::SpotId, [] {
    if (auto* scenes = SceneController::Instance())
      scenes->NextScene(SceneController::CORRECT_SCENE, engine::LoadSceneMode::Single, true);
  });
}
