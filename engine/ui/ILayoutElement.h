#pragma once
// The layout contract. An element reports minimum, preferred and flexible sizes per axis (a
// negative value means "no opinion"); a controller sets sizes and positions. A layout pass asks
// every element bottom-up, then lets every controller act top-down, first horizontally and then
// vertically, so heights may depend on the widths just given (wrapped text).
namespace engine {

class ILayoutElement {
 public:
  virtual ~ILayoutElement() = default;
  /// Computes the horizontal sizes (children were computed already).
  virtual void CalculateLayoutInputHorizontal() {}
  /// Computes the vertical sizes (widths are final by now).
  virtual void CalculateLayoutInputVertical() {}
  virtual float minWidth() const { return -1; }
  virtual float preferredWidth() const { return -1; }
  virtual float flexibleWidth() const { return -1; }
  virtual float minHeight() const { return -1; }
  virtual float preferredHeight() const { return -1; }
  virtual float flexibleHeight() const { return -1; }
  /// Among the elements of one object, the highest priority with an opinion wins.
  virtual int layoutPriority() const { return 0; }
};

class ILayoutController {
 public:
  /// Every controller is known to the layout pass, which lays out only the subtrees under one.
  ILayoutController();
  virtual ~ILayoutController();
  ILayoutController(const ILayoutController&) = delete;
  ILayoutController& operator=(const ILayoutController&) = delete;
  /// Sets widths and horizontal positions.
  virtual void SetLayoutHorizontal() = 0;
  /// Sets heights and vertical positions.
  virtual void SetLayoutVertical() = 0;
};

/// A controller that sizes its own rectangle (runs before the controllers that place children).
class ILayoutSelfController : public ILayoutController {};

/// Marks an element that the layout groups skip.
class ILayoutIgnorer {
 public:
  virtual ~ILayoutIgnorer() = default;
  virtual bool ignoreLayout() const = 0;
};

}  // namespace engine
