/*
 * Draws one sprite cut out by another through a CPU-made picture that is kept between frames. Draw
 * turns both quads into inverse maps and their shared screen pixels into a box, gathers these in a
 * key, and calls Compose only when the key differs from the last one or no picture is valid.
 * Compose walks that box, maps each pixel centre back into mask and sprite, and uploads the
 * result. Draw then shows it as an unrotated quad, since any turning is already in the pixels.
 */
#include "engine/render/MaskComposite.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "engine/core/Mathf.h"
#include "engine/render/Renderer.h"

namespace engine::detail {

namespace {

// Next multiple of step for non-negative v: with step 64, 65 gives 128 and 64 stays 64.
int RoundUp(int v, int step) { return (v + step - 1) / step * step; }

// Straight-alpha RGBA texel at (x, y) counted from the bottom-left of the texture.
inline const uint8_t* Texel(const SDL_Surface* s, int x, int y) {
  // Surface rows run top to bottom, so y is flipped here. There is no bounds check; callers clamp
  // x and y first.
  return static_cast<const uint8_t*>(s->pixels) + (s->h - 1 - y) * s->pitch + x * 4;
}

}  // namespace

// Solves p - c[0] = s*u + t*v for s and t. c[2] is not read, so the quad must be a parallelogram.
// With u = (100, 0) and v = (0, 50), det is 5000, a is 0.01 and d is 0.02, so a point 25 right of
// and 10 above c[0] maps to (0.25, 0.2).
bool MaskComposite::Inverse(const std::array<Vector2, 4>& c, Affine& out) {
  Vector2 u = c[1] - c[0], v = c[3] - c[0];
  float det = u.x * v.y - u.y * v.x;
  // A quad squashed to a line has no inverse; out stays untouched and Draw shows nothing.
  if (std::fabs(det) < 1e-6f) return false;
  out = {c[0].x, c[0].y, v.y / det, -v.x / det, -u.y / det, u.x / det};
  return true;
}

void MaskComposite::Draw(Renderer& renderer, const SpritePtr& sprite, const std::array<Vector2, 4>& sc,
                         const SpritePtr& mask, const std::array<Vector2, 4>& mc, float alphaCutoff, Color tint) {
  if (!sprite || !mask) return;
  Key k;
  k.sprite = sprite;
  k.mask = mask;
  if (!Inverse(sc, k.spriteMap) || !Inverse(mc, k.maskMap)) return;
  // Screen pixels covered by both quads' bounds.
  auto bounds = [](const std::array<Vector2, 4>& c, float& x0, float& y0, float& x1, float& y1) {
    x0 = std::min({c[0].x, c[1].x, c[2].x, c[3].x});
    x1 = std::max({c[0].x, c[1].x, c[2].x, c[3].x});
    y0 = std::min({c[0].y, c[1].y, c[2].y, c[3].y});
    y1 = std::max({c[0].y, c[1].y, c[2].y, c[3].y});
  };
  float ax0, ay0, ax1, ay1, bx0, by0, bx1, by1;
  bounds(sc, ax0, ay0, ax1, ay1);
  bounds(mc, bx0, by0, bx1, by1);
  // Rounds outward so partly covered pixels are tested too: 10.3 to 20.2 becomes 10 to 21.
  // Clamping to the screen bounds the work for huge sprites.
  int x0 = std::max(0, static_cast<int>(std::floor(std::max(ax0, bx0))));
  int y0 = std::max(0, static_cast<int>(std::floor(std::max(ay0, by0))));
  int x1 = std::min(renderer.width(), static_cast<int>(std::ceil(std::min(ax1, bx1))));
  int y1 = std::min(renderer.height(), static_cast<int>(std::ceil(std::min(ay1, by1))));
  if (x1 <= x0 || y1 <= y0) return;
  k.x0 = x0;
  k.y0 = y0;
  k.w = x1 - x0;
  k.h = y1 - y0;
  // Cutoff on the byte scale, 0.5 becoming 128. The minimum of 1 keeps fully clear mask texels out
  // even at cutoff 0.
  k.cutoff = std::max(1, static_cast<int>(std::lround(Mathf::Clamp01(alphaCutoff) * 255.0f)));

  // The tint is not part of the key because it is applied when drawing, so a colour fade reuses
  // the picture.
  if (!valid_ || !(k == key_)) {
    key_ = std::move(k);
    Compose();
    // If no texture could be made, this stays false and the next Draw tries again.
    valid_ = texture_ != nullptr;
  }
  if (!valid_) return;
  const Key& d = key_;
  const float tw = static_cast<float>(texture_->width()), th = static_cast<float>(texture_->height());
  // The picture fills only the top-left of a possibly larger texture, and v counts from the
  // bottom. A height of 100 in a 128 texture gives v from 0.21875 to 1.
  const Rect uv{0, 1.0f - static_cast<float>(d.h) / th, static_cast<float>(d.w) / tw, static_cast<float>(d.h) / th};
  renderer.DrawQuad(texture_.get(),
                    Rect{static_cast<float>(d.x0), static_cast<float>(d.y0), static_cast<float>(d.w),
                         static_cast<float>(d.h)},
                    uv, tint);
}

void MaskComposite::Compose() {
  const Key& k = key_;
  const Sprite& sprite = *k.sprite;
  const Sprite& mask = *k.mask;
  // Grow the picture in steps so a turning sprite does not need a new texture every frame.
  if (!texture_ || texture_->width() < k.w || texture_->height() < k.h) {
    // Taking the old size into account keeps one side from shrinking when only the other has to
    // grow.
    int w = RoundUp(std::max(k.w, texture_ ? texture_->width() : 0), 64);
    int h = RoundUp(std::max(k.h, texture_ ? texture_->height() : 0), 64);
    texture_ = Texture::Create(w, h, "masked sprite");
    if (!texture_) return;
    texture_->SetFilterMode(FilterMode::Point);  // drawn one texel per screen pixel
    // Always sized with the texture, because rows below are addressed by the texture's width, not
    // the picture's.
    pixels_.assign(static_cast<size_t>(w) * h * 4, 0);
  }
  const int tw = texture_->width();
  const SDL_Surface* src = sprite.texture()->surface();
  const SDL_Surface* msk = mask.texture()->surface();
  const Rect sr = sprite.rect(), mr = mask.rect();
  // First and last texel of the sprite's rect, both inclusive. Sampling is clamped to them so
  // neighbours in a shared texture do not bleed in.
  const int sx0 = static_cast<int>(sr.x), sy0 = static_cast<int>(sr.y);
  const int sx1 = static_cast<int>(sr.xMax()) - 1, sy1 = static_cast<int>(sr.yMax()) - 1;
  const int mx0 = static_cast<int>(mr.x), my0 = static_cast<int>(mr.y);
  const int mw = static_cast<int>(mr.width), mh = static_cast<int>(mr.height);
  const bool bilinear = sprite.texture()->filterMode() == FilterMode::Bilinear;
  const Affine& A = k.spriteMap;
  const Affine& M = k.maskMap;

  for (int row = 0; row < k.h; ++row) {
    uint8_t* out = &pixels_[static_cast<size_t>(row) * tw * 4];
    const float y = static_cast<float>(k.y0 + k.h - 1 - row) + 0.5f;  // row 0 is the top
    for (int col = 0; col < k.w; ++col, out += 4) {
      const float x = static_cast<float>(k.x0 + col) + 0.5f;
      // The buffer still holds the previous picture, so each pixel is cleared first and every
      // continue below leaves it transparent.
      out[0] = out[1] = out[2] = out[3] = 0;
      float ms = M.a * (x - M.ox) + M.b * (y - M.oy), mt = M.c * (x - M.ox) + M.d * (y - M.oy);
      if (ms < 0 || ms >= 1 || mt < 0 || mt >= 1) continue;
      int mx = std::min(mw - 1, static_cast<int>(ms * static_cast<float>(mw)));
      int my = std::min(mh - 1, static_cast<int>(mt * static_cast<float>(mh)));
      // The mask is sampled at the nearest texel and only decides in or out; its alpha does not
      // scale the sprite's.
      if (Texel(msk, mx0 + mx, my0 + my)[3] < k.cutoff) continue;
      float s = A.a * (x - A.ox) + A.b * (y - A.oy), t = A.c * (x - A.ox) + A.d * (y - A.oy);
      if (s < 0 || s >= 1 || t < 0 || t >= 1) continue;
      // Texel centres lie at half positions, hence the -0.5. For a rect at 0 with width 4, s = 0.5
      // gives 1.5, halfway between texels 1 and 2.
      float fx = sr.x + s * sr.width - 0.5f, fy = sr.y + t * sr.height - 0.5f;
      if (!bilinear) {
        int ix = std::clamp(static_cast<int>(std::floor(fx + 0.5f)), sx0, sx1);
        int iy = std::clamp(static_cast<int>(std::floor(fy + 0.5f)), sy0, sy1);
        const uint8_t* p = Texel(src, ix, iy);
        out[0] = p[0], out[1] = p[1], out[2] = p[2], out[3] = p[3];
        continue;
      }
      // Bilinear in premultiplied form, so clear neighbours do not darken the edges.
      int ix = static_cast<int>(std::floor(fx)), iy = static_cast<int>(std::floor(fy));
      // floor, unlike a plain cast, keeps the weights in range left of the first centre: -0.25
      // gives ix -1 and wx 0.75.
      float wx = fx - static_cast<float>(ix), wy = fy - static_cast<float>(iy);
      float acc[4] = {0, 0, 0, 0};
      for (int j = 0; j < 2; ++j)
        for (int i = 0; i < 2; ++i) {
          float w = (i ? wx : 1 - wx) * (j ? wy : 1 - wy);
          const uint8_t* p = Texel(src, std::clamp(ix + i, sx0, sx1), std::clamp(iy + j, sy0, sy1));
          float a = static_cast<float>(p[3]) * w;
          acc[0] += static_cast<float>(p[0]) * a;
          acc[1] += static_cast<float>(p[1]) * a;
          acc[2] += static_cast<float>(p[2]) * a;
          acc[3] += a;
        }
      if (acc[3] <= 0) continue;
      // Dividing by the summed alpha returns to straight alpha. Opaque red and a clear texel at
      // half weight each give red 255 with alpha 128.
      out[0] = static_cast<uint8_t>(std::lround(acc[0] / acc[3]));
      out[1] = static_cast<uint8_t>(std::lround(acc[1] / acc[3]));
      out[2] = static_cast<uint8_t>(std::lround(acc[2] / acc[3]));
      out[3] = static_cast<uint8_t>(std::lround(acc[3]));
    }
  }
  // Texels outside the current box may be left from earlier pictures; the uv rect in Draw excludes
  // them.
  texture_->SetPixels(pixels_.data());
  ++compositions_;
}

}  // namespace engine::detail
