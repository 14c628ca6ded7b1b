#include "game/home/RewardDialog.h"

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "vantic/resources/ObjectManager.h"

void RewardDialog::SetDialog(int showState) {
  // Level 0 has no content (it is the aquarium before any award), so it is out of range too.
  if (showState < 1 || showState > static_cast<int>(contents.size()) || !contents[showState - 1]) {
    engine::Debug::LogError("配列外参照です");
    return;
  }
  if (showContent) Vantic::ObjectManager::Destroy(showContent.Get());
  showContent = Vantic::ObjectManager::Instantiate(contents[static_cast<size_t>(showState - 1)].get(), parent.Get());
}

void RewardDialog::SetCloseAction(std::function<void()> action) {
  engine::Ref<RewardDialog> self(this);
  SetClose([self, action = std::move(action)] {
    if (action) action();
    if (self) self->Hide();
  });
}
