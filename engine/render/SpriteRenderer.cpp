/*
 * Projects a sprite's corners onto the screen and draws it as a plain quad or, when masked, as a
 * composite with its mask. Flips and the object's transform end up in the four corners, so the
 * draw needs no separate rotation or scale. The governing mask is looked up at each masked draw.
 */
#include "engine/render/SpriteRenderer.h"


#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/MaskComposite.h"
#include "engine/render/Renderer.h"
#include "engine/render/SortingLayer.h"
#include "engine/render/SpriteMask.h"

namespace engine {

// Defined here, where MaskComposite is a complete type: std::unique_ptr needs that to delete it,
// and the header only declares the class.
SpriteRenderer::SpriteRenderer() = default;
SpriteRenderer::~SpriteRenderer() = default;

void SpriteRenderer::SetSortingLayerName(std::string name) {
  if (SortingLayer::GetLayerValueFromName(name) < 0)
    Debug::LogWarningFormat("sprite renderer '{}': no sorting layer named '{}', sorting as Default",
                            gameObject() ? gameObject()->name() : std::string(), name);
  // An unknown name is stored too. The value is looked up on each query, so the renderer takes its
  // place once such a layer is set.
  sortingLayer_ = std::move(name);
}

int SpriteRenderer::sortingLayerValue() const {
  int v = SortingLayer::GetLayerValueFromName(sortingLayer_);
  return v >= 0 ? v : SortingLayer::GetLayerValueFromName("Default");
}

bool SpriteRenderer::ScreenCorners(const Camera& camera, std::array<Vector2, 4>& out) const {
  if (!sprite_) return false;
  Vector2 lo = sprite_->localMin(), hi = sprite_->localMax();
  const Vector2 local[4] = {{lo.x, lo.y}, {hi.x, lo.y}, {hi.x, hi.y}, {lo.x, hi.y}};
  const Matrix4x4 m = transform()->localToWorldMatrix();
  for (int i = 0; i < 4; ++i) {
    // Negating mirrors about the pivot, the local origin: a sprite from x = -1 to 3 then spans 1
    // to -3. The corner order stays, so the same uv shows a mirrored picture.
    Vector3 p{flipX_ ? -local[i].x : local[i].x, flipY_ ? -local[i].y : local[i].y, 0};
    out[i] = camera.WorldToScreenPoint(m.MultiplyPoint(p)).xy();
  }
  return true;
}

void SpriteRenderer::Draw(Renderer& renderer, const Camera& camera) {
  std::array<Vector2, 4> c;
  // The corners must be tested first: success means that there is a sprite, which the lines below
  // dereference.
  if (!ScreenCorners(camera, c) || color_.a <= 0) return;
  const Rect uv = sprite_->uv();
  Texture* tex = sprite_->texture().get();
  if (maskInteraction_ == SpriteMaskInteraction::None) {
    renderer.DrawQuad(tex, c, uv, color_);
    return;
  }

  // Masked: the sprite's pixels where its governing mask is opaque enough, nothing without one.
  const SpriteMask* mask = SpriteMask::FindFor(*this);
  std::array<Vector2, 4> mc;
  if (!mask || !mask->ScreenCorners(camera, mc)) return;
  if (!composite_) composite_ = std::make_unique<detail::MaskComposite>();
  composite_->Draw(renderer, sprite_, c, mask->sprite(), mc, mask->alphaCutoff(), color_);
}

int SpriteRenderer::maskCompositions() const { return composite_ ? composite_->compositions() : 0; }

}  // namespace engine
