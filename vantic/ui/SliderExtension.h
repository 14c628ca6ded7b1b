#pragma once
// Null-safe helpers on sliders.
#include "engine/ui/Slider.h"

namespace Vantic::Extensions {

class SliderExtension {
 public:
  /// Sets the value (clamped by the slider, listeners told).
  static void SetValue(engine::Slider* slider, float value) {
    if (slider) slider->SetValue(value);
  }
};

}  // namespace Vantic::Extensions
