#include "engine/render/SpriteRenderer.h"

#include <vector>

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/ConvexClip.h"
#include "engine/render/Renderer.h"
#include "engine/render/SortingLayer.h"
#include "engine/render/SpriteMask.h"

namespace engine {

void SpriteRenderer::SetSortingLayerName(std::string name) {
  if (SortingLayer::GetLayerValueFromName(name) < 0)
    Debug::LogWarningFormat("sprite renderer '{}': no sorting layer named '{}', sorting as Default",
                            gameObject() ? gameObject()->name() : std::string(), name);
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
    Vector3 p{flipX_ ? -local[i].x : local[i].x, flipY_ ? -local[i].y : local[i].y, 0};
    out[i] = camera.WorldToScreenPoint(m.MultiplyPoint(p)).xy();
  }
  return true;
}

void SpriteRenderer::Draw(Renderer& renderer, const Camera& camera) const {
  std::array<Vector2, 4> c;
  if (!ScreenCorners(camera, c) || color_.a <= 0) return;
  const Rect uv = sprite_->uv();
  Texture* tex = sprite_->texture().get();
  if (maskInteraction_ == SpriteMaskInteraction::None) {
    renderer.DrawQuad(tex, c, uv, color_);
    return;
  }

  // Masked: draw only the parts of the quad that fall inside the mask's opaque rectangles.
  const SpriteMask* mask = SpriteMask::FindFor(*this);
  if (!mask) return;
  static std::vector<std::array<Vector2, 4>> shape;
  static std::vector<Vertex> piece, verts;
  static std::vector<int> indices;
  shape.clear();
  verts.clear();
  indices.clear();
  mask->AppendScreenShape(camera, shape);
  const Vertex quad[4] = {{c[0], color_, {uv.xMin(), uv.yMin()}},
                          {c[1], color_, {uv.xMax(), uv.yMin()}},
                          {c[2], color_, {uv.xMax(), uv.yMax()}},
                          {c[3], color_, {uv.xMin(), uv.yMax()}}};
  Rect bounds = Rect::MinMax(c[0].x, c[0].y, c[0].x, c[0].y);
  for (const auto& p : c)
    bounds = Rect::MinMax(std::min(bounds.xMin(), p.x), std::min(bounds.yMin(), p.y), std::max(bounds.xMax(), p.x),
                          std::max(bounds.yMax(), p.y));
  for (const auto& q : shape) {
    Rect qb = Rect::MinMax(std::min({q[0].x, q[1].x, q[2].x, q[3].x}), std::min({q[0].y, q[1].y, q[2].y, q[3].y}),
                           std::max({q[0].x, q[1].x, q[2].x, q[3].x}), std::max({q[0].y, q[1].y, q[2].y, q[3].y}));
    if (!qb.Overlaps(bounds)) continue;
    detail::ClipConvex(quad, q, piece);
    if (piece.size() < 3) continue;
    int base = static_cast<int>(verts.size());
    verts.insert(verts.end(), piece.begin(), piece.end());
    for (int i = 1; i + 1 < static_cast<int>(piece.size()); ++i) {
      indices.push_back(base);
      indices.push_back(base + i);
      indices.push_back(base + i + 1);
    }
  }
  if (!indices.empty()) renderer.DrawGeometry(tex, verts, indices);
}

}  // namespace engine
