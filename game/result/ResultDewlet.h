#pragma once
// One caught Dewlet hopping on the Result screen, with its first-catch and new-description
// badges; a tap opens its detail card.
#include <map>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/tween/Tweener.h"
#include "engine/ui/EventHandlers.h"

namespace engine {
class GameObject;
class Image;
class RectTransform;
}  // namespace engine
class ResultDetailDialog;

class ResultDewlet : public engine::Behaviour, public engine::IPointerClickHandler {
 public:
  static constexpr float JUMP_HEIGHT_MAX = 50;
  static constexpr float JUMP_HEIGHT_MIN = 20;
  static constexpr float ARRIVE_TOP_SECOND = 3;

  /// Shows species `dewletId`: the first-catch badge when every copy the player owns came from
  /// this batch (`getDewlets` counts the batch), the description badge when `addFeatureDewlets`
  /// holds it (never for the king); then starts hopping.
  void Initialize(int dewletId, const std::map<int, int>& getDewlets, const std::vector<int>& addFeatureDewlets);
  /// One hop up and down (height 20 to 50, time height / 50 × 3 s each way), then the next.
  void Move();
  /// A tap: opens the detail card unless it is already showing.
  void OnPointerClick(engine::PointerEventData& e) override;
  void OnDestroy() override;

  int DewletId() const { return dewletId_; }
  float moveHeight = 0;
  float moveTime = 0;

  // Scene data.
  engine::Ref<engine::Image> dewletSprite;
  engine::Ref<engine::GameObject> newSprite;
  engine::Ref<engine::GameObject> featureSprite;
  engine::Ref<engine::RectTransform> moveObject;  // what the hop moves
  engine::Ref<ResultDetailDialog> detailDialog;

 private:
  int dewletId_ = 0;
  engine::Tweener hop_;
};
