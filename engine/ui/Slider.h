#pragma once
// A value between a minimum and a maximum that the player sets by pressing or dragging along the
// slider; a fill rectangle grows to the value and a handle sits at it.
#include "engine/core/Ref.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UIEvent.h"

namespace engine {

class Slider : public Selectable, public IDragHandler, public IInitializePotentialDragHandler {
 public:
  enum class Direction { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

  RectTransform* fillRect() const { return fill_.Get(); }
  void SetFillRect(RectTransform* r);
  RectTransform* handleRect() const { return handle_.Get(); }
  void SetHandleRect(RectTransform* r);
  Direction direction() const { return direction_; }
  void SetDirection(Direction d);
  float minValue() const { return min_; }
  void SetMinValue(float v);
  float maxValue() const { return max_; }
  void SetMaxValue(float v);
  /// With true the value snaps to whole numbers.
  bool wholeNumbers() const { return whole_; }
  void SetWholeNumbers(bool v);

  float value() const { return value_; }
  /// Sets the value (clamped, snapped) and raises onValueChanged when it changed.
  void SetValue(float v) { Set(v, true); }
  /// Sets the value without raising onValueChanged.
  void SetValueWithoutNotify(float v) { Set(v, false); }
  /// The value as a fraction of the range.
  float normalizedValue() const;
  void SetNormalizedValue(float v);

  UIEvent<float>& onValueChanged() { return onValueChanged_; }

  void OnPointerDown(PointerEventData& e) override;
  void OnDrag(PointerEventData& e) override;
  void OnInitializePotentialDrag(PointerEventData& e) override;
  void OnEnable() override;

 private:
  void Set(float v, bool notify);
  float ClampValue(float v) const;
  void UpdateVisuals();
  void UpdateDrag(const PointerEventData& e);
  int axis() const { return direction_ == Direction::LeftToRight || direction_ == Direction::RightToLeft ? 0 : 1; }
  bool reversed() const { return direction_ == Direction::RightToLeft || direction_ == Direction::TopToBottom; }

  Ref<RectTransform> fill_, handle_;
  Direction direction_ = Direction::LeftToRight;
  float min_ = 0, max_ = 1;
  bool whole_ = false;
  float value_ = 0;
  Vector2 grabOffset_;
  UIEvent<float> onValueChanged_;
};

}  // namespace engine
