#pragma once
// Null-safe helpers on scroll views.
#include "engine/ui/ScrollRect.h"

namespace Vantic::Extensions {

class ScrollRectExtension {
 public:
  /// Vertical normalised position `v`, horizontal `h` (0: bottom and left).
  static void ResetPosition(engine::ScrollRect* scrollView, float v = 0, float h = 0) {
    if (!scrollView) return;
    scrollView->SetVerticalNormalizedPosition(v);
    scrollView->SetHorizontalNormalizedPosition(h);
  }
};

}  // namespace Vantic::Extensions
