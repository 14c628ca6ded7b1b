/*
 * Builds the quad or partial fill of an image and reports its sprite's size to layout. The
 * texture, preferred sizes and mesh all go through activeSprite, so an override sprite changes
 * them together. Without a sprite the mesh is still drawn, with the full 0 to 1 texture range.
 */
#include "engine/ui/Image.h"

#include <cmath>

#include "engine/core/Mathf.h"
#include "engine/ui/RectTransform.h"

namespace engine {

// NaN compares false with both bounds, so it is caught before the clamp.
void Image::SetFillAmount(float v) { fill_.amount = std::isnan(v) ? 0.0f : Mathf::Clamp01(v); }

void Image::SetNativeSize() {
  RectTransform* rt = rectTransform();
  const SpritePtr& s = activeSprite();
  if (!rt || !s) return;
  // The anchors are brought together first, because the size delta equals the size only when they
  // coincide.
  rt->SetAnchorMax(rt->anchorMin());
  rt->SetSizeDelta(s->rect().size());
}

Texture* Image::mainTexture() {
  const SpritePtr& s = activeSprite();
  return s ? s->texture().get() : nullptr;
}

float Image::preferredWidth() const {
  const SpritePtr& s = activeSprite();
  return s ? s->rect().width : 0.0f;
}

float Image::preferredHeight() const {
  const SpritePtr& s = activeSprite();
  return s ? s->rect().height : 0.0f;
}

void Image::PopulateMesh(UIMesh& mesh) {
  RectTransform* rt = rectTransform();
  if (!rt) return;
  Rect r = rt->rect();
  const SpritePtr& s = activeSprite();
  Rect uv = s ? s->uv() : Rect(0, 0, 1, 1);
  if (preserveAspect_ && s && s->rect().height > 0 && r.height != 0) {
    float spriteAspect = s->rect().width / s->rect().height;
    float rectAspect = r.width / r.height;
    Vector2 pivot = rt->pivot();
    // A sprite wider than the rectangle keeps the width and loses height: 200 by 100 in a square
    // of 100 gives height 50, and a pivot of 0.5 shifts it by 25.
    if (spriteAspect > rectAspect) {
      float h = r.width / spriteAspect;
      r.y += (r.height - h) * pivot.y;
      r.height = h;
    } else {
      float w = r.height * spriteAspect;
      r.x += (r.width - w) * pivot.x;
      r.width = w;
    }
  }
  if (type_ == Type::Filled) BuildFilledMesh(mesh, r, uv, color(), fill_);
  else mesh.AddQuad(r, uv, color());
}

}  // namespace engine
