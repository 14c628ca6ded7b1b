/*
 * Switches pages before showing the dialog; an index outside the list logs an error and leaves
 * both untouched.
 */
#include "game/search/StageDialog.h"

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"

void StageDialog::ViewContents(int index) {
  if (index < 0 || index >= static_cast<int>(stageDialog.size())) {
    engine::Debug::LogError("配列外参照です");
    return;
  }
  for (size_t i = 0; i < stageDialog.size(); ++i)
    if (stageDialog[i]) stageDialog[i]->SetActive(static_cast<int>(i) == index);
  Show();
}
