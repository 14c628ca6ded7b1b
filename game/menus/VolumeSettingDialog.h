#pragma once
// The volume settings: one slider for the music, one for the effects (0 to 1). Moving a slider
// changes that player's volume at once; the two values are stored each time the dialog hides.
#include "engine/core/Ref.h"
#include "game/menus/SingleButtonDialog.h"

namespace engine {
class Slider;
}

class VolumeSettingDialog : public SingleButtonDialog {
 public:
  /// The sliders take the stored volumes, then the dialog hides as every dialog does at creation.
  void Awake() override;
  /// The sliders change the players' volumes live, then the base first-frame step.
  void Start() override;
  /// Stores both slider values (music, then effects), then hides.
  void Hide() override;

  // Scene data.
  engine::Ref<engine::Slider> bgmSlider;
  engine::Ref<engine::Slider> seSlider;

 private:
  void LoadSliders();
  bool loaded_ = false;
};
