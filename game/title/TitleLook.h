#pragma once
// What the splash and the title share when they are built: a screen canvas with a full-screen
// picture (or a soft colour while it is missing), a centred picture, and the dialog canvas with
// its container and shared background.
#include <string>

#include "engine/core/Color.h"
#include "engine/core/Vector2.h"

namespace engine {
class Image;
class Transform;
}  // namespace engine

namespace Vantic::Dialog {
class DialogContainer;
}

class TitleLook {
 public:
  /// A screen canvas filled with `background` (or `fallback` when that picture is missing).
  static engine::Transform* CreateScreen(const std::string& background, engine::Color fallback);
  /// A picture of `size` at `position` (null when the picture is missing).
  static engine::Image* CreatePicture(const std::string& name, engine::Transform* parent, const std::string& picture,
                                      engine::Vector2 position, engine::Vector2 size);
  /// The dialog canvas over the screen, with its container and dimming background.
  static Vantic::Dialog::DialogContainer* CreateDialogCanvas();
};
