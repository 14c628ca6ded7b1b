#pragma once
// The dialog that announces a new aquarium decoration: it shows the content of the level being
// awarded, and its close button runs the award's next step before the dialog hides.
//
//   dialog->SetDialog(level);          // content of `level` (1 = the first decoration)
//   dialog->Show();
//   dialog->SetCloseAction(reveal);    // after Show(), which resets the close action
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Prefab.h"
#include "engine/core/Ref.h"
#include "game/menus/SingleButtonDialog.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

class RewardDialog final : public SingleButtonDialog {
 public:
  /// Replaces the content shown by that of `showState` (1 .. number of contents); any other
  /// level logs "配列外参照です" and changes nothing.
  void SetDialog(int showState);
  /// The close button plays "se_cancel", runs `action`, then hides the dialog.
  void SetCloseAction(std::function<void()> action);
  /// The content currently created (null before the first SetDialog).
  engine::GameObject* ShowContent() const { return showContent.Get(); }

  // Scene data.
  engine::Ref<engine::Transform> parent;                 // where the content is created
  std::vector<std::shared_ptr<engine::Prefab>> contents;  // element k announces level k + 1

 private:
  engine::Ref<engine::GameObject> showContent;
};
