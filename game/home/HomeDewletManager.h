#pragma once
// Places the favourite Dewlets in the aquarium and hands out resting spots: a spot is taken from
// the moment a creature chooses it until that creature starts its next trip, so no two creatures
// head for or rest at the same spot.
//
//   manager->InitDewlet();    // once, when the Home screen starts
//   manager->DewletUpdate();  // every frame: idle creatures get their next trip
#include <memory>
#include <optional>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Prefab.h"
#include "engine/core/Ref.h"
#include "game/home/HomeDewlet.h"
#include "game/home/MoveData.h"
#include "game/home/Spot.h"

namespace engine {
class RectTransform;
}

namespace Home {

class HomeDewletManager final : public engine::Behaviour {
 public:
  static constexpr float STAY_MIN_SECOND = 6;
  static constexpr float STAY_MAX_SECOND = 8;
  static constexpr float EMOTION_MIN_SECOND = 0;
  static constexpr float EMOTION_MAX_SECOND = 4;

  /// Creates one creature per filled favourite slot (slot order) at the first shuffled spots, and
  /// the open list of every origin spot (scene order). A slot whose species the master table
  /// does not know is skipped with a warning.
  void InitDewlet();
  /// Gives every idle creature its next trip; one that finds no open spot is asked next frame.
  void DewletUpdate();
  /// The next trip: an open spot, the emotion and talk draws and the stay; empty when no spot is open.
  std::optional<MoveData> CreateMoveData();
  /// Takes an open spot at random (moved to the taken list); empty when none is open.
  std::optional<Spot> GetOpenSpot();
  /// Gives a taken spot back (nothing for an empty one).
  void SetCloseSpot(const std::optional<Spot>& spot);

  const std::vector<engine::Ref<HomeDewlet>>& homeDewlets() const { return homeDewlets_; }
  const std::vector<Spot>& openSpots() const { return openSpots_; }
  const std::vector<Spot>& closeSpots() const { return closeSpots_; }

  // Scene data.
  std::shared_ptr<engine::Prefab> dewletTemplate;           // a HomeDewlet on its root
  std::vector<engine::Ref<engine::RectTransform>> originSpots;  // the resting spots, scene order
  int emotionProbability = 0;  // per ten thousand: p gives a chance of (p + 1) / 10000 per trip
  int wordProbability = 0;     // per ten thousand, per stay

 private:
  std::vector<engine::Ref<HomeDewlet>> homeDewlets_;
  std::vector<Spot> openSpots_;
  std::vector<Spot> closeSpots_;
  HomeDewlet::ReturnSpotAction returnSpot_;  // made once; SetMove calls it without copying
};

}  // namespace Home
