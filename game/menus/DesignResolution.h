#pragma once
// The screen every screen of the game is laid out for: 1334 × 750 pixels, landscape. Canvases
// scale from it, the cameras show it at 100 pixels per world unit, and full-screen pictures are
// drawn at it. Use these names instead of the numbers.
#include "engine/core/Vector2.h"

namespace DesignResolution {

inline constexpr float kWidth = 1334.0f;
inline constexpr float kHeight = 750.0f;
/// kWidth × kHeight as a size.
inline constexpr engine::Vector2 kSize{kWidth, kHeight};

}  // namespace DesignResolution
