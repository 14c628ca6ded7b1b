#pragma once
// Sizes chosen by hand for one object of a layout: minimum, preferred and flexible width and
// height (negative: no opinion, the object's other elements decide), or no part in the layout.
#include "engine/core/Behaviour.h"
#include "engine/ui/ILayoutElement.h"

namespace engine {

class LayoutElement : public Behaviour, public ILayoutElement, public ILayoutIgnorer {
 public:
  bool ignoreLayout() const override { return ignoreLayout_; }
  /// With true, layout groups neither place nor count this object.
  void SetIgnoreLayout(bool v) { ignoreLayout_ = v; }

  float minWidth() const override { return minWidth_; }
  void SetMinWidth(float v) { minWidth_ = v; }
  float minHeight() const override { return minHeight_; }
  void SetMinHeight(float v) { minHeight_ = v; }
  float preferredWidth() const override { return preferredWidth_; }
  void SetPreferredWidth(float v) { preferredWidth_ = v; }
  float preferredHeight() const override { return preferredHeight_; }
  void SetPreferredHeight(float v) { preferredHeight_ = v; }
  float flexibleWidth() const override { return flexibleWidth_; }
  void SetFlexibleWidth(float v) { flexibleWidth_ = v; }
  float flexibleHeight() const override { return flexibleHeight_; }
  void SetFlexibleHeight(float v) { flexibleHeight_ = v; }
  int layoutPriority() const override { return priority_; }
  void SetLayoutPriority(int p) { priority_ = p; }

 private:
  bool ignoreLayout_ = false;
  float minWidth_ = -1, minHeight_ = -1;
  float preferredWidth_ = -1, preferredHeight_ = -1;
  float flexibleWidth_ = -1, flexibleHeight_ = -1;
  int priority_ = 1;
};

}  // namespace engine
