#pragma once
// The root of a user interface drawn over the world in screen space. Its rectangle covers the
// screen (divided by the scale factor its CanvasScaler sets), so its children are laid out in
// reference units and appear in screen pixels. A canvas draws its hierarchy in sibling order
// (parents before children, earlier siblings first, later ones on top) as one overlay layer of
// the render system; canvases with a higher sorting order draw over lower ones.
#include <cstdint>

#include "engine/core/Behaviour.h"
#include "engine/core/Vector2.h"
#include "engine/render/IRenderLayer.h"

namespace engine {

class RectTransform;
class Renderer;

class Canvas : public Behaviour, public IRenderLayer {
 public:
  Canvas();
  ~Canvas() override;

  int sortingOrder() const { return sortingOrder_; }
  /// Draw order among canvases (higher is in front).
  void SetSortingOrder(int order) { sortingOrder_ = order; }
  /// A canvas nested under another draws with its parent unless it overrides the sorting.
  bool overrideSorting() const { return overrideSorting_; }
  void SetOverrideSorting(bool v) { overrideSorting_ = v; }
  /// Screen pixels per reference unit (set by the canvas scaler, 1 without one).
  float scaleFactor() const { return scaleFactor_; }
  void SetScaleFactor(float s);
  /// True when this canvas draws itself (it is not nested, or it overrides the sorting).
  bool isRootCanvas() const;
  /// The canvas's rectangle transform.
  RectTransform* rectTransform() const;
  /// Order in which canvases were enabled (later wins ties of the sorting order).
  uint64_t enableSequence() const { return enableSeq_; }

  /// Sizes the canvas's rectangle to the screen (in reference units) and centres it on the screen.
  void FitToScreen(int screenWidth, int screenHeight);

  // IRenderLayer
  int SortingOrder() const override { return sortingOrder_; }
  void Draw(Renderer& renderer) override;

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  int sortingOrder_ = 0;
  bool overrideSorting_ = false;
  float scaleFactor_ = 1.0f;
  uint64_t enableSeq_ = 0;
};

}  // namespace engine
