#pragma once
// A bar with a handle whose length shows how much of a scroll view is visible (size) and whose
// place shows where it is scrolled to (value, 0..1). Dragging the handle sets the value; a press
// beside the handle moves it one handle length that way.
#include "engine/core/Ref.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UIEvent.h"

namespace engine {

class Scrollbar : public Selectable,
                  public IBeginDragHandler,
                  public IDragHandler,
                  public IInitializePotentialDragHandler {
 public:
  enum class Direction { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

  RectTransform* handleRect() const { return handle_.Get(); }
  void SetHandleRect(RectTransform* r);
  Direction direction() const { return direction_; }
  void SetDirection(Direction d);
  float value() const { return value_; }
  /// Sets the value (clamped, stepped) and raises onValueChanged when it changed.
  void SetValue(float v) { Set(v, true); }
  void SetValueWithoutNotify(float v) { Set(v, false); }
  /// Handle length as a share of the bar, 0..1.
  float size() const { return size_; }
  void SetSize(float s);
  /// Number of distinct positions (0 or 1: continuous).
  int numberOfSteps() const { return steps_; }
  void SetNumberOfSteps(int n);

  UIEvent<float>& onValueChanged() { return onValueChanged_; }

  void OnPointerDown(PointerEventData& e) override;
  void OnBeginDrag(PointerEventData& e) override;
  void OnDrag(PointerEventData& e) override;
  void OnInitializePotentialDrag(PointerEventData& e) override;

 private:
  void Set(float v, bool notify);
  float Step(float v) const;
  void UpdateVisuals();
  void UpdateDrag(Vector2 screenPoint);
  int axis() const { return direction_ == Direction::LeftToRight || direction_ == Direction::RightToLeft ? 0 : 1; }
  bool reversed() const { return direction_ == Direction::RightToLeft || direction_ == Direction::TopToBottom; }

  Ref<RectTransform> handle_;
  Direction direction_ = Direction::LeftToRight;
  float value_ = 0;
  float size_ = 0.2f;
  int steps_ = 0;
  Vector2 grabOffset_;
  bool dragOnHandle_ = false;
  UIEvent<float> onValueChanged_;
};

}  // namespace engine
