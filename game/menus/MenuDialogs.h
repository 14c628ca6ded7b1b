#pragma once
// Builds the menu and every dialog it opens into a scene's dialog canvas: the menu itself,
// volume, help with its four kinds of detail dialog, credits, terms, the settings and the
// account transfer. A screen that offers the menu calls Create with its dialog canvas, adds the
// returned dialogs to its DialogContainer's list and places an opener button:
//
//   for (auto* d : MenuDialogs::Create(dialogCanvas)) container->dialogList.emplace_back(d);
//   container->OnValidate();
//   MenuDialogs::CreateMenuButton(screenCanvas, {600, 310});   // shows the MenuDialog
//
// Object names that scripted runs press: MenuButton (the opener); in the menu VolumeButton,
// HelpButton, CreditButton, TermsButton, DisplayButton, TransferButton and MenuCloseButton; in
// help HelpTopic<t> and HelpEntry<t>_<e>; each dialog's close button is <Dialog>CloseButton
// (VolumeCloseButton, HelpCloseButton, HelpDetailCloseButton, CreditCloseButton,
// TermsCloseButton, DisplayCloseButton); settings rows <key>Choice<i>.
#include <vector>

#include "engine/core/Vector2.h"

namespace engine {
class Button;
class Component;
class Transform;
}  // namespace engine

class MenuDialogs {
 public:
  /// Creates the dialogs under `dialogCanvas` (hidden) and returns them for the scene's container.
  static std::vector<engine::Component*> Create(engine::Transform* dialogCanvas);
  /// The menu's opener (a round picture button) at `position` of `parent`; it shows the
  /// registered MenuDialog.
  static engine::Button* CreateMenuButton(engine::Transform* parent, engine::Vector2 position);
};
