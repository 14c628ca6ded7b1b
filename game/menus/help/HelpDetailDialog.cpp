/*
 * Swaps the template instance shown in a help window, keeping at most one at a time.
 */
#include "game/menus/help/HelpDetailDialog.h"

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "vantic/resources/ObjectManager.h"

void HelpContentDialog::SetContent(int contentId) {
  if (auto* old = showContent_.Get()) Vantic::ObjectManager::Destroy(old);
  // Cleared before the id is checked, so a rejected id leaves showContent() null.
  showContent_ = nullptr;
  if (contentId < 0 || contentId >= static_cast<int>(contents.size()) || !contents[contentId]) {
    engine::Debug::LogError("配列外参照です");
    return;
  }
  showContent_ = Vantic::ObjectManager::Instantiate(contents[contentId].get(), parent.Get());
}
