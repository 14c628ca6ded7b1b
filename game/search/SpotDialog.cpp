/*
 * Switches between the locked notes and a queue of announcements that share one dialog. ShowDialog
 * displays the head of the queue without removing it; closing goes through Hide to AfterHide,
 * which removes it and starts ShowDialog again.
 */
#include "game/search/SpotDialog.h"

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "game/data/SearchDeffine.h"
#include "game/fade/FadeManager.h"

// An index outside the list is logged and changes nothing.
void SpotDialog::Activate(std::vector<SpotContents>& pages, int index, bool on) {
  if (index < 0 || index >= static_cast<int>(pages.size())) {
    engine::Debug::LogError("配列外参照です");
    return;
  }
  if (pages[static_cast<size_t>(index)].content) pages[static_cast<size_t>(index)].content->SetActive(on);
}

// An index that matches no page leaves them all off.
void SpotDialog::SetContent(int index) {
  for (size_t i = 0; i < spotDialogs.size(); ++i)
    if (spotDialogs[i].content) spotDialogs[i].content->SetActive(static_cast<int>(i) == index);
  // An announcement page left on (the final spot's) must not show through the locked note.
  for (auto& page : spotOpneDialogs)
    if (page.content) page.content->SetActive(false);
}

void SpotDialog::SetOpenContents(int index) { cacheIndexs.push_back(index); }

engine::Routine SpotDialog::ShowDialog() {
  if (cacheIndexs.empty()) co_return;
  for (auto& page : spotDialogs)
    if (page.content) page.content->SetActive(false);
  // The page is chosen before the wait, so it is ready when the dialog appears.
  Activate(spotOpneDialogs, cacheIndexs.front(), true);
  co_await engine::WaitWhile(Fade::FadeManager::IsFading);
  engine::Ref<SpotDialog> self(this);
  Show();
  SetClose([self] {
    if (self) self->Hide();
  });
}

void SpotDialog::Hide() {
  engine::Ref<SpotDialog> self(this);
  // Set before the base class hides, so the follow-up is in place when hiding ends.
  callBack = [self] {
    if (self) self->AfterHide();
  };
  SingleButtonDialog::Hide();
}

// With 0 and 2 queued, closing page 0 removes it and brings up 2. After a locked note with an
// empty queue nothing happens.
void SpotDialog::AfterHide() {
  if (cacheIndexs.empty()) return;
  const int head = cacheIndexs.front();
  if (head == SearchDeffine::OPNE_LAST_MODAL_ID) return;  // the final spot's page stays; nothing follows it
  cacheIndexs.pop_front();
  Activate(spotOpneDialogs, head, false);
  if (!cacheIndexs.empty()) StartCoroutine(ShowDialog());
}
