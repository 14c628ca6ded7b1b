#include "engine/render/Sprite.h"

#include <cmath>

#include "engine/core/Debug.h"
#include "engine/core/Mathf.h"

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
  if (!(pixelsPerUnit > 0)) {
    Debug::LogErrorFormat("sprite '{}': pixels per unit must be positive", name);
    return nullptr;
  }
  std::shared_ptr<Sprite> s(new Sprite());
  s->texture_ = std::move(texture);
  s->rect_ = rect;
  s->pivot_ = pivot;
  s->ppu_ = pixelsPerUnit;
  s->name_ = name.empty() ? s->texture_->name() : std::move(name);
  return s;
}

std::shared_ptr<Sprite> Sprite::Create(TexturePtr texture, Vector2 pivot, float pixelsPerUnit, std::string name) {
  if (!texture) return Create(nullptr, Rect{}, pivot, pixelsPerUnit, std::move(name));
  Rect whole{0, 0, static_cast<float>(texture->width()), static_cast<float>(texture->height())};
  return Create(std::move(texture), whole, pivot, pixelsPerUnit, std::move(name));
}

Rect Sprite::uv() const {
  const float tw = static_cast<float>(texture_->width()), th = static_cast<float>(texture_->height());
  return {rect_.x / tw, rect_.y / th, rect_.width / tw, rect_.height / th};
}

const std::vector<Rect>& Sprite::OpaqueShape(float alphaCutoff) const {
  int cutoff = static_cast<int>(std::lround(Mathf::Clamp01(alphaCutoff) * 255.0f));
  if (cutoff == 0) cutoff = 1;  // a zero cutoff would count fully clear pixels as part of the shape
  auto it = shapes_.find(cutoff);
  if (it != shapes_.end()) return it->second;

  // Runs of opaque pixels per row; a run identical to one in the row below extends that
  // rectangle upwards, so solid shapes stay a handful of rectangles.
  struct Open {
    int x0, x1, y0;
  };
  std::vector<Rect> out;
  std::vector<Open> open, next;
  const int rx = static_cast<int>(rect_.x), ry = static_cast<int>(rect_.y);
  const int rw = static_cast<int>(rect_.width), rh = static_cast<int>(rect_.height);
  const Vector2 origin = localMin();
  auto emit = [&](const Open& o, int yEnd) {
    out.push_back({origin.x + static_cast<float>(o.x0) / ppu_, origin.y + static_cast<float>(o.y0) / ppu_,
                   static_cast<float>(o.x1 - o.x0) / ppu_, static_cast<float>(yEnd - o.y0) / ppu_});
  };
  for (int y = 0; y <= rh; ++y) {
    next.clear();
    if (y < rh) {
      int x = 0;
      while (x < rw) {
        while (x < rw && texture_->AlphaAt(rx + x, ry + y) < cutoff) ++x;
        if (x >= rw) break;
        int x0 = x;
        while (x < rw && texture_->AlphaAt(rx + x, ry + y) >= cutoff) ++x;
        next.push_back({x0, x, y});
      }
    }
    // Match this row's runs with the open rectangles (both sorted by x).
    size_t i = 0;
    for (auto& n : next) {
      while (i < open.size() && open[i].x0 < n.x0) emit(open[i++], y);
      if (i < open.size() && open[i].x0 == n.x0 && open[i].x1 == n.x1) n.y0 = open[i++].y0;
    }
    while (i < open.size()) emit(open[i++], y);
    std::swap(open, next);
  }
  return shapes_.emplace(cutoff, std::move(out)).first->second;
}

}  // namespace engine
