#pragma once
// The settings dialog: one row per entry of SettingRows, each a caption and a switch of choice
// buttons; the current choice is highlighted. A press stores and applies the choice at once.
#include <vector>

#include "engine/core/Ref.h"
#include "game/menus/SingleButtonDialog.h"

namespace engine {
class Button;
class Graphic;
}  // namespace engine

class DisplaySettingDialog : public SingleButtonDialog {
 public:
  /// One row's choice buttons and their pictures, in choice order (scene data).
  struct RowControls {
    std::vector<engine::Ref<engine::Button>> buttons;
    std::vector<engine::Ref<engine::Graphic>> faces;
  };

  /// Binds every choice button, then the base first-frame step.
  void Start() override;
  /// Shows every row's current choice, then shows.
  bool Show() override;

  /// Scene data: the controls of row i of SettingRows::All().
  std::vector<RowControls> rows;

 private:
  void Refresh();
};
