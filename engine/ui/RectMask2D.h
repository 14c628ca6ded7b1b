#pragma once
// Clips its subtree to its own rectangle (axis-aligned on screen): nothing below it is drawn, or
// hit by the pointer, outside the rectangle. A scroll view's viewport carries one.
#include "engine/core/Behaviour.h"
#include "engine/render/Rect.h"

namespace engine {

class RectMask2D : public Behaviour {
 public:
  /// The screen rectangle the subtree is clipped to (the bounds of the rectangle's corners).
  Rect canvasRect() const;
};

}  // namespace engine
