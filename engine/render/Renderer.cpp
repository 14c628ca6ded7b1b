/*
 * Wraps an SDL renderer behind a coordinate system whose origin is the bottom-left corner with y
 * up. The quad and fill calls end in DrawGeometry, which flips positions and texture coordinates,
 * sets the blend mode and submits the triangles. A stack of clip rectangles, each already cut to
 * the one below, is mirrored into SDL by ApplyClip whenever it or the output size changes. Each
 * native renderer gets a serial number, so holders of its textures can tell whether it still
 * exists.
 */
#include "engine/render/Renderer.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <unordered_set>

#include "engine/core/Debug.h"
#include "engine/core/Mathf.h"
#include "engine/render/RenderSystem.h"

namespace engine {

void SurfaceDeleter::operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }

namespace {

std::unordered_set<uint64_t>& LiveRenderers() {
  // Never destroyed: textures held by other process-wide caches ask it during exit.
  static auto* live = new std::unordered_set<uint64_t>();
  return *live;
}
// Starts at 1 because IsAlive treats 0 as no renderer. Serials are not reused, whereas a new
// renderer could get an old one's address.
uint64_t g_nextSerial = 1;

// Clamps before scaling, so out-of-range colours saturate instead of wrapping; 0.5 becomes 128.
uint8_t ToByte(float v) { return static_cast<uint8_t>(std::lround(Mathf::Clamp01(v) * 255.0f)); }

SDL_BlendMode ToSdl(BlendMode b) {
  switch (b) {
    case BlendMode::Alpha: return SDL_BLENDMODE_BLEND;
    case BlendMode::Additive: return SDL_BLENDMODE_ADD;
    case BlendMode::Multiply: return SDL_BLENDMODE_MOD;
    case BlendMode::None: return SDL_BLENDMODE_NONE;
  }
  return SDL_BLENDMODE_BLEND;
}

}  // namespace

// Takes ownership of the SDL renderer, which the destructor or ReplaceNative destroys.
Renderer::Renderer(SDL_Renderer* renderer, int width, int height)
    : renderer_(renderer), serial_(g_nextSerial++), width_(width), height_(height) {
  LiveRenderers().insert(serial_);
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
}

// Destroying an SDL renderer also frees its textures. The serial goes first, so IsAlive already
// says no for anyone still holding one of those handles.
Renderer::~Renderer() {
  LiveRenderers().erase(serial_);
  if (renderer_) SDL_DestroyRenderer(renderer_);
}

Renderer* Renderer::Current() {
  RenderSystem* rs = RenderSystem::Current();
  return rs ? &rs->renderer() : nullptr;
}

bool Renderer::IsAlive(uint64_t serial) { return serial != 0 && LiveRenderers().contains(serial); }

// Swaps in an already created SDL renderer and destroys the old one, so it must not be passed the
// current one. The new serial marks native textures of the old renderer as stale while this
// object, and references to it, stay valid.
void Renderer::ReplaceNative(SDL_Renderer* renderer, int width, int height) {
  LiveRenderers().erase(serial_);
  if (renderer_) SDL_DestroyRenderer(renderer_);
  renderer_ = renderer;
  serial_ = g_nextSerial++;
  LiveRenderers().insert(serial_);
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
  // Open clips were cut to the old output, so they are dropped, and before SetOutputSize, which
  // would otherwise apply them again.
  clips_.clear();
  SetOutputSize(width, height);
}

// Open clips keep their coordinates, but their SDL form depends on the height through the y flip
// and must be computed again.
void Renderer::SetOutputSize(int width, int height) {
  width_ = width;
  height_ = height;
  ApplyClip();
}

// The clip is lifted for the clear and then restored, so PushClip calls still open outlast it.
void Renderer::Clear(Color color) {
  SDL_RenderSetClipRect(renderer_, nullptr);
  SDL_SetRenderDrawColor(renderer_, ToByte(color.r), ToByte(color.g), ToByte(color.b), ToByte(color.a));
  SDL_RenderClear(renderer_);
  ApplyClip();
}

// SDL takes the blend mode from the texture for textured geometry and from the renderer for plain
// colour. Both settings persist, so the mode is set on every draw. Null is normal without a
// texture but means failure with one; DrawGeometry tells the two apart.
SDL_Texture* Renderer::Prepare(Texture* texture, BlendMode blend) {
  if (!texture) {
    SDL_SetRenderDrawBlendMode(renderer_, ToSdl(blend));
    return nullptr;
  }
  SDL_Texture* t = texture->NativeFor(*this);
  if (t) SDL_SetTextureBlendMode(t, ToSdl(blend));
  return t;
}

void Renderer::DrawGeometry(Texture* texture, std::span<const Vertex> vertices, std::span<const int> indices,
                            BlendMode blend) {
  if (vertices.empty()) return;
  if (!clips_.empty() && clips_.back().empty()) return;  // everything is clipped away
  SDL_Texture* native = Prepare(texture, blend);
  if (texture && !native) return;
  // Reuses the buffer's storage from draw to draw, so a steady scene needs no allocation here.
  scratch_.resize(vertices.size());
  const float h = static_cast<float>(height_);
  for (size_t i = 0; i < vertices.size(); ++i) {
    const Vertex& v = vertices[i];
    SDL_Vertex& o = scratch_[i];
    // Flips y to SDL's top-left origin: with height 750, y 100 becomes 650. The v coordinate is
    // flipped likewise, since SDL puts v = 0 at the texture's top row.
    o.position = {v.position.x, h - v.position.y};
    o.color = {ToByte(v.color.r), ToByte(v.color.g), ToByte(v.color.b), ToByte(v.color.a)};
    o.tex_coord = {v.uv.x, 1.0f - v.uv.y};
  }
  int count = static_cast<int>(indices.empty() ? vertices.size() : indices.size());
  if (indices.empty()) count -= count % 3;
  if (count < 3) return;
  // The observer gets the caller's unflipped vertices and the clip in the same bottom-left
  // coordinates. It runs before SDL draws, so it also sees draws that then fail.
  if (observer_) observer_(texture, vertices, indices.empty() ? indices : indices.first(static_cast<size_t>(count)), blend,
                           clipRect());
  int rc = SDL_RenderGeometry(renderer_, native, scratch_.data(), static_cast<int>(scratch_.size()),
                              indices.empty() ? nullptr : indices.data(), indices.empty() ? 0 : count);
  if (rc != 0) {
    Debug::LogErrorFormat("drawing failed: {}", SDL_GetError());
    return;
  }
  // Only successful draws count; a quad adds one call and two triangles.
  ++drawCalls_;
  triangles_ += count / 3;
}

// The pivot is a fraction of dest, (0.5, 0.5) being its centre, and may lie outside it.
void Renderer::DrawQuad(Texture* texture, const Rect& dest, const Rect& uv, Color tint, float rotationDegrees,
                        Vector2 pivot, BlendMode blend) {
  std::array<Vector2, 4> c{Vector2{dest.xMin(), dest.yMin()}, Vector2{dest.xMax(), dest.yMin()},
                           Vector2{dest.xMax(), dest.yMax()}, Vector2{dest.xMin(), dest.yMax()}};
  if (rotationDegrees != 0) {
    Vector2 o{dest.x + dest.width * pivot.x, dest.y + dest.height * pivot.y};
    float rad = rotationDegrees * Mathf::Deg2Rad;
    float cs = std::cos(rad), sn = std::sin(rad);
    for (auto& p : c) {
      Vector2 d = p - o;
      // Positive angles turn counter-clockwise because y points up: at 90 degrees, an offset of
      // (10, 0) becomes (0, 10).
      p = o + Vector2{d.x * cs - d.y * sn, d.x * sn + d.y * cs};
    }
  }
  DrawQuad(texture, c, uv, tint, blend);
}

// Corners run bottom-left, bottom-right, top-right, top-left; another order would turn or mirror
// the picture, as the uv corners are paired by position.
void Renderer::DrawQuad(Texture* texture, const std::array<Vector2, 4>& corners, const Rect& uv, Color tint,
                        BlendMode blend) {
  const Vertex v[4] = {{corners[0], tint, {uv.xMin(), uv.yMin()}},
                       {corners[1], tint, {uv.xMax(), uv.yMin()}},
                       {corners[2], tint, {uv.xMax(), uv.yMax()}},
                       {corners[3], tint, {uv.xMin(), uv.yMax()}}};
  // Starting both triangles at the top-left corner keeps SDL's software quad shortcut right for
  // very small textures (it misreads the orientation of tiny ones otherwise).
  static constexpr int kIdx[6] = {3, 0, 1, 3, 1, 2};
  DrawGeometry(texture, v, kIdx, blend);
}

void Renderer::FillRect(const Rect& rect, Color color) { DrawQuad(nullptr, rect, {0, 0, 1, 1}, color); }

// Storing the intersection makes the top entry the whole effective clip: 0 to 100 followed by 50
// to 200 leaves 50 to 100. An empty result is pushed too, so each push still needs its PopClip.
void Renderer::PushClip(const Rect& rect) {
  Rect r = clips_.empty() ? Rect::Intersect(rect, Rect(0, 0, static_cast<float>(width_), static_cast<float>(height_)))
                          : Rect::Intersect(rect, clips_.back());
  clips_.push_back(r);
  ApplyClip();
}

void Renderer::PopClip() {
  if (clips_.empty()) {
    Debug::LogError("PopClip without a matching PushClip");
    return;
  }
  clips_.pop_back();
  ApplyClip();
}

Rect Renderer::clipRect() const {
  return clips_.empty() ? Rect(0, 0, static_cast<float>(width_), static_cast<float>(height_)) : clips_.back();
}

void Renderer::ApplyClip() {
  if (clips_.empty() || clips_.back().empty()) {
    // An empty clip is handled by skipping draws; SDL would read a zero-size rect as "no clip".
    SDL_RenderSetClipRect(renderer_, nullptr);
    return;
  }
  const Rect& c = clips_.back();
  // Edges are rounded, not the size, so clips that touch stay touching: 10.4 to 20.6 becomes 10 to
  // 21, and one starting at 20.6 starts at 21.
  int x0 = static_cast<int>(std::lround(c.xMin()));
  int x1 = static_cast<int>(std::lround(c.xMax()));
  int top = static_cast<int>(std::lround(static_cast<float>(height_) - c.yMax()));
  int bottom = static_cast<int>(std::lround(static_cast<float>(height_) - c.yMin()));
  // A thin clip can round to nothing, such as 10.1 to 10.4, and is kept one pixel wide so SDL does
  // not take it for no clip.
  SDL_Rect r{x0, top, std::max(1, x1 - x0), std::max(1, bottom - top)};
  SDL_RenderSetClipRect(renderer_, &r);
}

// SDL may queue draw commands; this submits them without presenting.
void Renderer::Flush() { SDL_RenderFlush(renderer_); }

// Copies what is drawn so far, so call it before presenting, after which the back buffer is
// undefined.
SurfacePtr Renderer::ReadPixels() {
  SDL_Rect vp;
  SDL_RenderGetViewport(renderer_, &vp);
  float sx = 1, sy = 1;
  SDL_RenderGetScale(renderer_, &sx, &sy);
  // The viewport is reported in scaled units, so the scale turns it into real pixels: 1334 at
  // scale 1.5 gives 2001.
  int w = static_cast<int>(std::floor(static_cast<float>(vp.w) * sx));
  int h = static_cast<int>(std::floor(static_cast<float>(vp.h) * sy));
  if (w <= 0 || h <= 0) {
    Debug::LogError("screen read-back: nothing to read");
    return nullptr;
  }
  SurfacePtr s(SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32));
  if (!s) {
    Debug::LogErrorFormat("screen read-back: {}", SDL_GetError());
    return nullptr;
  }
  if (SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGBA32, s->pixels, s->pitch) != 0) {
    Debug::LogErrorFormat("screen read-back failed: {}", SDL_GetError());
    return nullptr;
  }
  return s;
}

// A failed read-back is already logged by ReadPixels, so only the write error is logged here.
bool Renderer::SavePNG(const std::string& path) {
  SurfacePtr s = ReadPixels();
  if (!s) return false;
  if (IMG_SavePNG(s.get(), path.c_str()) != 0) {
    Debug::LogErrorFormat("screenshot '{}' could not be written: {}", path, IMG_GetError());
    return false;
  }
  return true;
}

}  // namespace engine
