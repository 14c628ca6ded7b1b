#pragma once
// The special stage's notes: page 0 says why the cloud hides it, page 1 that the cloud has gone.
#include <vector>

#include "engine/core/Ref.h"
#include "game/menus/SingleButtonDialog.h"

namespace engine {
class GameObject;
}

class StageDialog : public SingleButtonDialog {
 public:
  /// Activates page `index` (the others off) and shows the dialog.
  void ViewContents(int index);

  // Scene data.
  std::vector<engine::Ref<engine::GameObject>> stageDialog;
};
