#pragma once
// The advert-period button's countdown: while the period runs the button is tinted, takes no
// clicks and shows "あと mm:ss"; in the first frame after the end it is white and available again.
#include "engine/core/Behaviour.h"
#include "engine/core/Color.h"
#include "engine/core/Ref.h"

namespace engine {
class Button;
class GameObject;
class Text;
}  // namespace engine

class AdTimeUi : public engine::Behaviour {
 public:
  /// The label's text while the period runs: minutes (0 to 59) and seconds, two digits each.
  static constexpr const char* FORMAT = "あと {0:00}:{1:00}";

  /// Starts the countdown from the cached records: button off and tinted, label "00:00" until
  /// the first frame; an unreadable ad_time is logged ("時間が取得できていません") and the label
  /// stays as it was.
  void Initialize();
  /// Each frame: counts down, or gives the button back once the end has passed.
  void Update() override;

  /// True from Initialize until the frame that sees the end.
  bool isRunning() const { return running_; }
  /// The label text for `secondsLeft` seconds (truncated to whole minutes and seconds).
  static std::string LabelText(double secondsLeft);

  // Scene data.
  engine::Ref<engine::Button> button;
  engine::Ref<engine::Text> text;
  engine::Ref<engine::GameObject> labelObject;  // shown and hidden with the label (default: the label's own)
  engine::Color color{0.62f, 0.62f, 0.70f, 1.0f};

 private:
  void Refresh();
  void ShowLabel(bool show);
  double endsAt_ = -1e300;  // engine real time at which the period ends (the earliest before Initialize)
  bool running_ = false;
  long long shownSecond_ = -1;  // the whole second the label shows (it changes once a second, not every frame)
};
