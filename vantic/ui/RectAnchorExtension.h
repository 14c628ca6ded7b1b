#pragma once
// Null-safe helpers on rectangle transforms: stretching to the parent and the anchored position.
#include "engine/core/Vector2.h"
#include "engine/ui/RectTransform.h"

namespace Vantic::Extensions {

class RectAnchorExtension {
 public:
  /// Anchors (0, 0)-(1, 1), size delta `boarderSize`, anchored position `anchoredPosition`.
  static void Stretched(engine::RectTransform* rt, engine::Vector2 boarderSize = {},
                        engine::Vector2 anchoredPosition = {});
  /// Anchor min x 0 and max x 1 (false for a missing transform).
  static bool IsStretchedX(const engine::RectTransform* rt);
  /// Anchor min y 0 and max y 1.
  static bool IsStretchedY(const engine::RectTransform* rt);
  static bool IsStretchedXY(const engine::RectTransform* rt) { return IsStretchedX(rt) && IsStretchedY(rt); }
  static void SetAnchorPosition(engine::RectTransform* rt, float x = 0, float y = 0);
  static void SetAnchorPositionX(engine::RectTransform* rt, float x);
  static void SetAnchorPositionY(engine::RectTransform* rt, float y);
  static void AddAnchorPositionX(engine::RectTransform* rt, float x) { AddAnchorPosition(rt, x, 0); }
  static void AddAnchorPositionY(engine::RectTransform* rt, float y) { AddAnchorPosition(rt, 0, y); }
  static void AddAnchorPosition(engine::RectTransform* rt, float x, float y);
};

}  // namespace Vantic::Extensions
