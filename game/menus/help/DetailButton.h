#pragma once
// An entry button of the help catalogue: shows the entry's picture and, when pressed, fills the
// entry's detail dialog with its content and shows it.
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/render/Sprite.h"

class HelpDetailDialog;

namespace engine {
class Button;
class Image;
}  // namespace engine

namespace Help {

class DetailButton : public engine::Behaviour {
 public:
  /// Sets the entry's picture and binds the button (protected click, "se_button"):
  /// dialog->SetContent(dialogContentId), then dialog->Show(). A missing dialog binds nothing.
  void Initialize(int functionId, int detailId, int dialogContentId, HelpDetailDialog* dialog);
  /// The picture of entry `detailId` of topic `fanctionId`; null (and "リソースがありません").
  static engine::SpritePtr GetSprite(int fanctionId, int detailId);
  /// Resource path of that picture (empty outside the topics).
  static std::string SpritePath(int fanctionId, int detailId);

  // Scene data.
  engine::Ref<engine::Button> detailButton;
  engine::Ref<engine::Image> buttonImage;
};

}  // namespace Help
