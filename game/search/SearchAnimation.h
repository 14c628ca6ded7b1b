#pragma once
// A drifting icon of the Search screen: each time it is switched on it shows a random picture,
// blinks, and rises; when the rise ends its Action runs (the screen parks it in its pool).
#include <functional>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/render/Sprite.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tweener.h"

namespace engine {
class Image;
}

class SearchAnimation : public engine::Behaviour {
 public:
  /// Reference units the icon rises per world unit of SearchDeffine::BACKGROUND_MOVE_Y.
  static constexpr float UNITS_PER_WORLD = 120.0f;

  void OnEnable() override;
  void OnDisable() override;
  /// Picks a picture, starts the blink and the rise.
  void PlayAnimation();

  // Scene data.
  float durationSeconds = 1.2f;
  engine::Ease flashEaseType = engine::Ease::InOutSine;
  engine::Ref<engine::Image> flashImage;
  std::vector<engine::SpritePtr> images;
  std::function<void()> Action;

 private:
  engine::Tweener blink_;
  engine::Tweener rise_;
};
