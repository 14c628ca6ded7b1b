#pragma once
// Fits the playing field to the screen's shape: on a screen relatively taller than the design
// (1334 × 750) the field's object shrinks in proportion, so the whole sieve stays in view; on a
// wider screen nothing changes.
#include "engine/core/Behaviour.h"
#include "game/menus/DesignResolution.h"

class CollectSpriteScaler : public engine::Behaviour {
 public:
  static constexpr float targetScreenHeight = DesignResolution::kHeight;
  static constexpr float targetScreenWidth = DesignResolution::kWidth;

  /// The factor for a screen of `width` × `height` pixels: 1 when the screen is as wide as the
  /// design or wider, else (750 / 1334) / (height / width). A screen without area gives 1.
  static float ScaleFor(int width, int height);
  /// Multiplies the object's local scale by the factor for the current screen.
  void Initialize();
};
