#pragma once
// Chooses its canvas's scale factor from the screen size: a constant factor, or (the game's
// setting) the factor that maps a reference resolution onto the screen, matching the width, the
// height or a blend of both on a logarithmic scale.
#include "engine/core/Behaviour.h"
#include "engine/core/Vector2.h"

namespace engine {

class CanvasScaler : public Behaviour {
 public:
  enum class ScaleMode { ConstantPixelSize, ScaleWithScreenSize };
  enum class ScreenMatchMode { MatchWidthOrHeight, Expand, Shrink };

  ScaleMode uiScaleMode() const { return mode_; }
  void SetUiScaleMode(ScaleMode m) { mode_ = m; }
  /// The screen size the interface was designed for (1334 x 750, landscape).
  Vector2 referenceResolution() const { return reference_; }
  void SetReferenceResolution(Vector2 r) { reference_ = r; }
  ScreenMatchMode screenMatchMode() const { return match_; }
  void SetScreenMatchMode(ScreenMatchMode m) { match_ = m; }
  /// 0 matches the width, 1 the height, values between blend them.
  float matchWidthOrHeight() const { return matchWidthOrHeight_; }
  void SetMatchWidthOrHeight(float v);
  /// The factor used in ConstantPixelSize mode.
  float scaleFactor() const { return constantScale_; }
  void SetScaleFactor(float s) { constantScale_ = s; }

  /// The scale factor for a screen of this size.
  float ComputeScaleFactor(Vector2 screenSize) const;
  /// Applies the factor for the current screen to the canvas on this object.
  void Handle();

  void OnEnable() override { Handle(); }

 private:
  ScaleMode mode_ = ScaleMode::ScaleWithScreenSize;
  ScreenMatchMode match_ = ScreenMatchMode::MatchWidthOrHeight;
  Vector2 reference_{1334.0f, 750.0f};
  float matchWidthOrHeight_ = 0.0f;
  float constantScale_ = 1.0f;
};

}  // namespace engine
