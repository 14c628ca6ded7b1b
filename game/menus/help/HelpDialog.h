#pragma once
// The help catalogue: five topic buttons beside a scroll view that shows one topic's entry
// buttons. The buttons are made once per scene, before the dialog's first frame, from the
// catalogue in HelpData; each entry opens its kind of detail dialog with its content. The chosen
// topic stays as the player left it; every show starts at the top of the list.
#include <memory>
#include <vector>

#include "engine/core/Prefab.h"
#include "engine/core/Ref.h"
#include "game/menus/SingleButtonDialog.h"

class HelpDetailDialog;

namespace engine {
class LayoutElement;
class RectTransform;
class Scrollbar;
class ScrollRect;
class VerticalLayoutGroup;
}  // namespace engine

namespace Vantic::Dialog {
class DialogManager;
}

class HelpDialog : public SingleButtonDialog {
 public:
  /// Builds the topic and entry buttons, then the base first-frame step.
  void Start() override;
  /// Scrolls to the top, then shows.
  bool Show() override;
  /// The registered detail dialog of kind `dialogType` (a Help::DialogType); null for another.
  static HelpDetailDialog* GetDialog(int dialogType, Vantic::Dialog::DialogManager& dialogManager);

  // Scene data.
  std::shared_ptr<engine::Prefab> functionTemplate;  // carries a Help::FunctionButton
  engine::Ref<engine::LayoutElement> functionLayout;
  engine::Ref<engine::VerticalLayoutGroup> functionVerticalGroup;
  engine::Ref<engine::RectTransform> functionParent;
  std::shared_ptr<engine::Prefab> detailTemplate;  // carries a Help::DetailButton
  engine::Ref<engine::LayoutElement> detailLayout;
  engine::Ref<engine::VerticalLayoutGroup> detailVerticalGroup;
  std::vector<engine::Ref<engine::RectTransform>> detailParents;  // one entry list per topic
  engine::Ref<engine::ScrollRect> detailScrollRect;
  engine::Ref<engine::Scrollbar> scrollbar;
};
