#pragma once
// The countdown "3", "2", "1" with the start logo before play, and the end logo after it.
#include <functional>
#include <memory>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/tween/Sequence.h"

namespace engine {
class AudioClip;
class GameObject;
class Image;
class Text;
}  // namespace engine

class CollectLogo : public engine::Behaviour {
 public:
  /// Delay before the countdown's sequence begins.
  static constexpr float StartDelay = 0.1f;
  /// The music that starts with play.
  static constexpr const char* RoundMusic = "bgm_furui";

  /// Decodes the round's music while the scene loads, so play does not begin with a stalled frame.
  void Awake() override;

  /// Switches the dimming layer, the label and both logos off and keeps `callback`.
  void Init(std::function<void()> callback);
  /// "3" at once, then "2" and "1", then the start logo growing and fading; at the end the
  /// music of the round starts and the callback runs.
  void StartLogo();
  /// The end logo growing and fading; at the end the callback runs.
  void EndLogo();

  /// True while the countdown or the end logo plays.
  bool playing() const { return sequence_.IsActive() && !sequence_.IsComplete(); }

  // Scene data.
  engine::Ref<engine::GameObject> background;
  engine::Ref<engine::Text> countDownText;
  engine::Ref<engine::Image> startLogo;
  engine::Ref<engine::Image> endLogo;

 private:
  void ShowCount(const char* text);
  void Callback();

  std::function<void()> callback_;
  engine::Sequence sequence_;
  std::shared_ptr<engine::AudioClip> music_;
};
