#pragma once
// What keeps the water alive behind the creatures: light shafts that sway and breathe, bubbles
// that rise with a wobble and start again from the sand, and plants that sway from their roots.
// Everything is stepped here each frame on real time with fixed lists, so it allocates nothing.
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {
class Image;
class RectTransform;
}  // namespace engine

namespace Home {

class AquariumAmbience final : public engine::Behaviour {
 public:
  /// Gives every bubble a starting height and every shaft and plant its own phase.
  void Start() override;
  void Update() override;

  // Scene data.
  std::vector<engine::Ref<engine::Image>> lightShafts;
  std::vector<engine::Ref<engine::RectTransform>> bubbles;
  std::vector<engine::Ref<engine::RectTransform>> plants;  // pivot at the root
  float bubbleBottom = -250;  // where bubbles start (canvas units, relative to this object)
  float bubbleTop = 390;      // where they vanish
  float left = -667, right = 667;

 private:
  struct Bubble {
    float x = 0, y = 0, speed = 60, phase = 0, wobble = 8;
  };
  void Respawn(Bubble& b, bool anywhere);

  std::vector<Bubble> bubbleState_;
  std::vector<float> shaftPhase_;
  std::vector<float> shaftAlpha_;
  std::vector<float> plantPhase_;
  float time_ = 0;
};

}  // namespace Home
