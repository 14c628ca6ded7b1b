/*
 * Builds sprites from checked input and turns their pixel regions into texture coordinates. Both
 * factories end in the one that takes a region, so the checks and the error messages exist once.
 */
#include "engine/render/Sprite.h"

#include <cmath>

#include "engine/core/Debug.h"

namespace engine {

std::shared_ptr<Sprite> Sprite::Create(TexturePtr texture, const Rect& rect, Vector2 pivot, float pixelsPerUnit,
                                       std::string name) {
  if (!texture) {
    Debug::LogErrorFormat("sprite '{}': no texture", name);
    return nullptr;
  }
  const float tw = static_cast<float>(texture->width()), th = static_cast<float>(texture->height());
  if (rect.empty() || rect.x < 0 || rect.y < 0 || rect.xMax() > tw || rect.yMax() > th) {
    Debug::LogErrorFormat("sprite '{}': region ({}, {}, {}, {}) is outside its {} x {} texture", name, rect.x, rect.y,
                          rect.width, rect.height, tw, th);
    return nullptr;
  }
  // The negated comparison also turns away NaN, which `pixelsPerUnit <= 0` would let through.
  if (!(pixelsPerUnit > 0)) {
    Debug::LogErrorFormat("sprite '{}': pixels per unit must be positive", name);
    return nullptr;
  }
  std::shared_ptr<Sprite> s(new Sprite());
  s->texture_ = std::move(texture);
  s->rect_ = rect;
  s->pivot_ = pivot;
  s->ppu_ = pixelsPerUnit;
  // The parameter `texture` was moved from above, so the fallback name has to come from the
  // member.
  s->name_ = name.empty() ? s->texture_->name() : std::move(name);
  return s;
}

std::shared_ptr<Sprite> Sprite::Create(TexturePtr texture, Vector2 pivot, float pixelsPerUnit, std::string name) {
  // The region overload logs the error; the size below can be read only from a real texture.
  if (!texture) return Create(nullptr, Rect{}, pivot, pixelsPerUnit, std::move(name));
  Rect whole{0, 0, static_cast<float>(texture->width()), static_cast<float>(texture->height())};
  return Create(std::move(texture), whole, pivot, pixelsPerUnit, std::move(name));
}

Rect Sprite::uv() const {
  const float tw = static_cast<float>(texture_->width()), th = static_cast<float>(texture_->height());
  // A region at x = 64 with width 32 in a 256 pixel wide texture gives x = 0.25 and width = 0.125.
  return {rect_.x / tw, rect_.y / th, rect_.width / tw, rect_.height / th};
}

}  // namespace engine
