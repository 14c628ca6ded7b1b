#pragma once
// Fits a panel into the device's safe area (clear of notches and rounded corners) and, with
// isScaling, enlarges the canvas scaler's reference resolution by the same share, so the
// interface keeps its designed size inside the smaller area. Works once, when created (a scene's
// start); on desktop the simulated safe area (engine::Screen::SetSimulatedSafeArea) shows it.
//
// Typical use: the footer bar and the top bar sit in a stretched panel with SetCanvasBounds.
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector2.h"
#include "engine/render/Rect.h"

namespace engine {
class CanvasScaler;
class RectTransform;
}  // namespace engine

namespace Vantic::UI {

class SetCanvasBounds final : public engine::Behaviour {
 public:
  struct Options {
    bool limitbyMaxAspect = false;
    bool ignoreSafeAreaVerticle = false;
    bool ignoreSafeAreaHorizon = false;
  };

  engine::Ref<engine::RectTransform> panel;  // empty: this object's rectangle
  bool limitbyMaxAspect = false;
  bool ignoreSafeAreaVerticle = false;
  bool ignoreSafeAreaHorizon = false;
  bool isScaling = true;
  engine::Ref<engine::CanvasScaler> canvasScaler;  // empty: the one on a parent
  /// The scaler's authored reference resolution (taken from the scaler when left at zero).
  engine::Vector2 srcReferenceResolution{0, 0};
  engine::Vector2 screenSize{0, 0};
  engine::Rect lastSafeArea{0, 0, 0, 0};

  /// The usable area for a platform safe area `area` on a screen of `screen` pixels: an empty or
  /// oversized area is the full screen along that axis; the ignore flags force the full screen;
  /// limitbyMaxAspect trims the longer side to the reference aspect, centred.
  static engine::Rect ComputeSafeArea(engine::Rect area, engine::Vector2 screen, engine::Vector2 reference,
                                      const Options& options);

  void Awake() override;
  /// Computes the safe area from the platform and applies it.
  void Refresh();
  /// Fits the panel's anchors to `area` and rescales the canvas.
  void ApplySafeArea(engine::Rect area);

 private:
  void FillDefaults();
};

}  // namespace Vantic::UI
