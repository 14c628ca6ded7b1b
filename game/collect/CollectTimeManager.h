#pragma once
// The round's clock: 30 seconds of play counted on game time while it runs, shown as whole
// seconds left and as a draining dial; when time is up it calls the end of the round once.
#include <functional>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

class CollectTimeManager : public engine::Behaviour {
 public:
  /// Seconds of a round (the same for every stage, spot and rarity).
  static constexpr float TimeLimit = 30.0f;

  /// Keeps `endAction`, resets the count, shows "30" and leaves the clock stopped.
  void Initialize(std::function<void()> endAction);
  void Play() { isPlay = true; }
  void Stop() { isPlay = false; }
  void Update() override;

  /// Seconds counted so far.
  float timeCount() const { return timeCount_; }
  /// True once time was up.
  bool isEnd() const { return isEnd_; }
  /// The label's text for `elapsed` seconds: the seconds left, rounded to a whole number.
  static std::string Label(float elapsed);

  /// The clock runs (the pause and the end stop it).
  bool isPlay = false;

  // Scene data.
  engine::Ref<engine::Text> timeText;
  engine::Ref<engine::Image> timerImage;

 private:
  std::function<void()> endProcess_;
  float timeCount_ = 0;
  bool isEnd_ = false;
};
