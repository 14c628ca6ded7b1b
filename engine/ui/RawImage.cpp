/*
 * Draws a texture region as one quad and derives its preferred size from that region's share of
 * the pixels.
 */
#include "engine/ui/RawImage.h"

#include <cmath>

#include "engine/ui/RectTransform.h"

namespace engine {

float RawImage::preferredWidth() const { return texture_ ? texture_->width() * std::abs(uvRect_.width) : 0.0f; }

float RawImage::preferredHeight() const { return texture_ ? texture_->height() * std::abs(uvRect_.height) : 0.0f; }

void RawImage::SetNativeSize() {
  RectTransform* rt = rectTransform();
  if (!rt || !texture_) return;
  // Equal anchors span no distance, so the size delta set next is the whole size.
  rt->SetAnchorMax(rt->anchorMin());
  rt->SetSizeDelta({std::round(preferredWidth()), std::round(preferredHeight())});
}

void RawImage::PopulateMesh(UIMesh& mesh) {
  RectTransform* rt = rectTransform();
  if (!rt) return;
  mesh.AddQuad(rt->rect(), texture_ ? uvRect_ : Rect(0, 0, 1, 1), color());
}

}  // namespace engine
