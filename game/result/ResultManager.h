#pragma once
// The Result screen of the scene "Collect": every caught Dewlet hops at its own place with its
// badges; the advert button offers to recover the ones that escaped (within the server's daily
// limit, once per screen); at the final spot a catch brings the completion dialog instead of
// another round; again plays the same spot, return goes back to Search. Every figure, badge and
// count comes from the server's reply in Cache.
#include <functional>
#include <map>
#include <memory>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Prefab.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/render/Sprite.h"
#include "game/collect/IResultScreen.h"

namespace engine {
class Button;
class GameObject;
class Image;
class RectTransform;
}  // namespace engine
class ResultData;
class ResultDewlet;

class ResultManager : public engine::Behaviour, public IResultScreen {
 public:
  static constexpr int ADVERTISE_COUNT_MAX = 3;
  static constexpr int CASTLE = 5;
  static constexpr int DEWLET_WONDERLAND = 3;

  struct CreateSpot {
    bool isUse = false;
    engine::Ref<engine::RectTransform> transform;
  };

  /// Sets the screen up for the round's record (once per round).
  void Initialize(std::function<void()> again, std::shared_ptr<ResultData> data) override;
  /// After a watched advert: asks the server to recover the escaped Dewlets and shows them.
  void GetDewletAPI();
  /// The count picture "Results/Counts/result_Advertisement_count_" + num, or nothing.
  static engine::SpritePtr GetAdvertiseCountSprites(int num);
  /// One figure per id at the next free places; ids beyond the places get none.
  void CreateDewlet(const std::vector<int>& dewletIds, const std::vector<int>& addFeatureDewlets);
  /// Blocks the screen and queues the feature dialog when a description opened (not at the
  /// king's spot).
  void CheckAddFeature(const std::vector<int>& openFeatureDewlets);
  /// Keeps the advert button off once it may not be used (its click lock would give it back).
  void Update() override;

  const std::shared_ptr<ResultData>& resultData() const { return data_; }
  int advertiseCount = 0;
  std::vector<engine::Ref<ResultDewlet>> resultDewlets;

  // Scene data.
  engine::Ref<engine::Button> advertiseButton;
  engine::Ref<engine::Button> againButton;
  engine::Ref<engine::Button> returnButton;
  engine::Ref<engine::Image> advertiseCountSprite;
  std::shared_ptr<engine::Prefab> dewletTemplate;
  engine::Ref<engine::RectTransform> parentObject;
  std::vector<CreateSpot> createPositions;
  double circleWidth = 30;
  double circleVertical = 14;
  engine::Ref<engine::Image> blar;
  engine::Ref<engine::GameObject> confetti;  // celebration shown only when something was caught

 private:
  engine::Routine CompleteRoutine();
  engine::Routine FeatureRoutine(std::vector<int> ids);
  std::shared_ptr<ResultData> data_;
  bool advertUsed_ = false;
};
