#include "engine/ui/CanvasScaler.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Mathf.h"
#include "engine/render/Screen.h"
#include "engine/ui/Canvas.h"

namespace engine {

void CanvasScaler::SetMatchWidthOrHeight(float v) { matchWidthOrHeight_ = Mathf::Clamp01(v); }

float CanvasScaler::ComputeScaleFactor(Vector2 screen) const {
  if (mode_ == ScaleMode::ConstantPixelSize) return constantScale_ > 0 ? constantScale_ : 1.0f;
  // A reference resolution from outside (a safe-area fit divides by the area) may be degenerate.
  if (reference_.x <= 0 || reference_.y <= 0 || screen.x <= 0 || screen.y <= 0) return 1.0f;
  float rx = screen.x / reference_.x, ry = screen.y / reference_.y;
  switch (match_) {
    case ScreenMatchMode::Expand:
      return std::min(rx, ry);
    case ScreenMatchMode::Shrink:
      return std::max(rx, ry);
    case ScreenMatchMode::MatchWidthOrHeight:
    default: {
      // Blending in log space makes 0.5 treat "twice as wide" and "half as tall" alike.
      float lw = std::log2(rx), lh = std::log2(ry);
      return std::exp2(Mathf::LerpUnclamped(lw, lh, matchWidthOrHeight_));
    }
  }
}

void CanvasScaler::Handle() {
  Canvas* c = gameObject()->GetComponent<Canvas>();
  if (!c || !c->isRootCanvas()) return;
  c->SetScaleFactor(ComputeScaleFactor({static_cast<float>(Screen::width()), static_cast<float>(Screen::height())}));
}

}  // namespace engine
