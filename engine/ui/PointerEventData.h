#pragma once
// What the event system knows about the pointer when it tells a handler about it.
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector2.h"
#include "engine/core/Vector3.h"
#include "engine/ui/Graphic.h"

namespace engine {

/// One object under the pointer.
struct RaycastResult {
  Ref<GameObject> gameObject;
  Ref<Graphic> graphic;
  /// Sorting order of the canvas that drew it.
  int sortingOrder = 0;
  /// Position in its canvas's draw order (larger is drawn later, so nearer the viewer).
  int depth = 0;
  /// The pointer position in screen pixels.
  Vector2 screenPosition;
  bool isValid() const { return static_cast<bool>(gameObject); }
};

struct PointerEventData {
  /// -1 for the mouse, otherwise the finger id.
  int pointerId = -1;
  /// Screen pixels, origin bottom-left.
  Vector2 position;
  /// Movement since the previous sample.
  Vector2 delta;
  /// Where the current press started.
  Vector2 pressPosition;
  /// Wheel movement of this sample (lines; y up).
  Vector2 scrollDelta;
  /// Top-most object under the pointer now.
  RaycastResult pointerCurrentRaycast;
  /// Top-most object under the pointer when the press started.
  RaycastResult pointerPressRaycast;
  /// The object that received pointer-enter last (the hover target).
  Ref<GameObject> pointerEnter;
  /// The object that took the current press (received pointer-down, or would take the click).
  Ref<GameObject> pointerPress;
  /// The object hit when the press started, whether or not it handles anything.
  Ref<GameObject> rawPointerPress;
  /// The object that receives drag events for the current press.
  Ref<GameObject> pointerDrag;
  /// The object that took the previous press (double taps).
  Ref<GameObject> lastPress;
  /// True until the press turns into a drag of another object.
  bool eligibleForClick = false;
  /// True between begin-drag and end-drag.
  bool dragging = false;
  /// With false, a drag begins at the first movement (a slider sets this on pointer-down).
  bool useDragThreshold = true;
  /// Presses in quick succession on the same object.
  int clickCount = 0;
  /// Unscaled time of the last press.
  float clickTime = 0;
  /// Set by a handler that consumed the event.
  bool used = false;

  void Use() { used = true; }
  /// True when the pointer moved since the previous sample.
  bool IsPointerMoving() const { return delta.sqrMagnitude() > 0.0f; }
};

}  // namespace engine
