#pragma once
// A topic button of the help catalogue: shows the topic's picture and, when pressed, switches
// the scroll view to the topic's entry list.
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/render/Sprite.h"

namespace engine {
class Button;
class Image;
class RectTransform;
class ScrollRect;
}  // namespace engine

namespace Help {

class FunctionButton : public engine::Behaviour {
 public:
  /// Sets the picture of topic `fanctionId` and binds the button (protected click,
  /// "se_button"): only entry list `fanctionId` stays active, and it becomes the scroll view's
  /// content.
  void Initialize(int fanctionId, std::vector<engine::Ref<engine::RectTransform>> detailParents,
                  engine::Ref<engine::ScrollRect> scrollRect);
  /// The picture of topic `fanctionId`; null (and the error "リソースがありません") when missing.
  static engine::SpritePtr GetSprite(int fanctionId);
  /// Resource path of topic `fanctionId`'s picture (empty outside 0..4).
  static std::string SpritePath(int fanctionId);

  // Scene data.
  engine::Ref<engine::Button> functionButton;
  engine::Ref<engine::Image> buttonImage;
};

}  // namespace Help
