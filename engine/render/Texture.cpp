/*
 * Keeps a picture as an RGBA32 surface in memory and makes the renderer's copy only when something
 * asks for it. The factories end with a surface the texture owns, or log and return null.
 * NativeFor hands out the uploaded copy, making or refreshing it when the renderer has changed or
 * SetPixels has marked the pixels dirty. One native copy is held at a time, tagged with its
 * renderer's serial, so a copy whose renderer is gone is dropped without being destroyed twice.
 */
#include "engine/render/Texture.h"

#include <SDL_image.h>

#include <cstring>

#include "engine/core/Debug.h"
#include "engine/render/Renderer.h"

namespace engine {

namespace {
// The constructor is private, which rules out std::make_shared; the members create the object and
// pass it here.
std::shared_ptr<Texture> Adopt(Texture* t) { return std::shared_ptr<Texture>(t); }
}  // namespace

Texture::~Texture() {
  ReleaseNative();
  if (surface_) SDL_FreeSurface(surface_);
}

// Drops only the uploaded copy. The surface stays, so NativeFor can upload it again, and the reset
// fields make a second call harmless.
void Texture::ReleaseNative() {
  // The renderer frees its textures when it goes away; only free ours while it still exists.
  if (native_ && Renderer::IsAlive(nativeOwner_)) SDL_DestroyTexture(native_);
  native_ = nullptr;
  nativeOwner_ = 0;
}

std::shared_ptr<Texture> Texture::FromSurface(const SDL_Surface* surface, std::string name) {
  if (!surface) {
    Debug::LogErrorFormat("texture '{}': no picture to make it from", name);
    return nullptr;
  }
  // The conversion allocates a new surface, so the caller still owns and frees the one it passed
  // in.
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(const_cast<SDL_Surface*>(surface), SDL_PIXELFORMAT_RGBA32, 0);
  if (!rgba) {
    Debug::LogErrorFormat("texture '{}': could not convert the picture: {}", name, SDL_GetError());
    return nullptr;
  }
  auto tex = Adopt(new Texture());
  tex->surface_ = rgba;
  tex->width_ = rgba->w;
  tex->height_ = rgba->h;
  tex->name_ = std::move(name);
  return tex;
}

std::shared_ptr<Texture> Texture::FromPixels(int width, int height, const uint8_t* rgba, int pitch,
                                             std::string name) {
  if (width <= 0 || height <= 0 || !rgba) {
    Debug::LogErrorFormat("texture '{}': bad pixel data ({} x {})", name, width, height);
    return nullptr;
  }
  if (pitch == 0) pitch = width * 4;
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
  if (!s) {
    Debug::LogErrorFormat("texture '{}': {}", name, SDL_GetError());
    return nullptr;
  }
  // Copied row by row because SDL may pad its rows and the source has its own pitch: at width 10,
  // 40 bytes are copied per row whatever either pitch is.
  for (int y = 0; y < height; ++y)
    std::memcpy(static_cast<uint8_t*>(s->pixels) + y * s->pitch, rgba + static_cast<size_t>(y) * pitch,
                static_cast<size_t>(width) * 4);
  auto tex = Adopt(new Texture());
  tex->surface_ = s;
  tex->width_ = width;
  tex->height_ = height;
  tex->name_ = std::move(name);
  return tex;
}

std::shared_ptr<Texture> Texture::Create(int width, int height, std::string name) {
  if (width <= 0 || height <= 0) {
    Debug::LogErrorFormat("texture '{}': bad size {} x {}", name, width, height);
    return nullptr;
  }
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
  if (!s) {
    Debug::LogErrorFormat("texture '{}': {}", name, SDL_GetError());
    return nullptr;
  }
  SDL_memset(s->pixels, 0, static_cast<size_t>(s->pitch) * height);
  auto tex = Adopt(new Texture());
  tex->surface_ = s;
  tex->width_ = width;
  tex->height_ = height;
  tex->name_ = std::move(name);
  return tex;
}

// The buffer must cover the texture's full height at the given pitch; null leaves the pixels as
// they were. Only memory changes here, and the upload waits for NativeFor.
void Texture::SetPixels(const uint8_t* rgba, int pitch) {
  if (!rgba) return;
  if (pitch == 0) pitch = width_ * 4;
  for (int y = 0; y < height_; ++y)
    std::memcpy(static_cast<uint8_t*>(surface_->pixels) + y * surface_->pitch, rgba + static_cast<size_t>(y) * pitch,
                static_cast<size_t>(width_) * 4);
  dirty_ = true;
}

std::shared_ptr<Texture> Texture::Load(const std::string& path) {
  SDL_Surface* s = IMG_Load(path.c_str());
  if (!s) {
    Debug::LogErrorFormat("texture '{}' could not be loaded: {}", path, IMG_GetError());
    return nullptr;
  }
  auto tex = FromSurface(s, path);
  // FromSurface made its own copy, so the decoded surface is freed whether or not that succeeded.
  SDL_FreeSurface(s);
  return tex;
}

std::shared_ptr<Texture> Texture::LoadFromMemory(const void* data, size_t size, std::string name) {
  // SDL takes the size as an int, so anything larger is refused before the cast.
  if (!data || size == 0 || size > static_cast<size_t>(INT32_MAX)) {
    Debug::LogErrorFormat("texture '{}': no picture data", name);
    return nullptr;
  }
  SDL_RWops* rw = SDL_RWFromConstMem(data, static_cast<int>(size));
  // The 1 makes IMG_Load_RW close the stream itself, also when decoding fails.
  SDL_Surface* s = rw ? IMG_Load_RW(rw, 1) : nullptr;
  if (!s) {
    Debug::LogErrorFormat("texture '{}' could not be decoded: {}", name, IMG_GetError());
    return nullptr;
  }
  auto tex = FromSurface(s, std::move(name));
  SDL_FreeSurface(s);
  return tex;
}

Color Texture::GetPixel(int x, int y) const {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return Color::clear();
  // Flips y, since rows are stored top to bottom: in a picture 4 high, y = 0 reads row 3 and y = 3
  // reads row 0.
  const uint8_t* p = static_cast<const uint8_t*>(surface_->pixels) + (height_ - 1 - y) * surface_->pitch + x * 4;
  return Color::FromBytes(p[0], p[1], p[2], p[3]);
}

uint8_t Texture::AlphaAt(int x, int y) const {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return 0;
  return static_cast<const uint8_t*>(surface_->pixels)[(height_ - 1 - y) * surface_->pitch + x * 4 + 3];
}

void Texture::SetFilterMode(FilterMode f) {
  filter_ = f;
  if (native_ && Renderer::IsAlive(nativeOwner_))
    SDL_SetTextureScaleMode(native_, f == FilterMode::Point ? SDL_ScaleModeNearest : SDL_ScaleModeLinear);
}

// Serials are compared, not addresses. A texture drawn alternately by two renderers is uploaded
// anew at each switch, because there is room for one copy.
SDL_Texture* Texture::NativeFor(Renderer& renderer) {
  if (native_ && nativeOwner_ == renderer.serial()) {
    if (dirty_) {
      SDL_UpdateTexture(native_, nullptr, surface_->pixels, surface_->pitch);
      dirty_ = false;
      ++uploads_;
    }
    return native_;
  }
  ReleaseNative();
  // The new copy is made from the current surface, so pending changes go with it. If creation
  // fails, native_ stays null and the next call tries again.
  dirty_ = false;
  native_ = SDL_CreateTextureFromSurface(renderer.native(), surface_);
  if (!native_) {
    Debug::LogErrorFormat("texture '{}' could not be uploaded: {}", name_, SDL_GetError());
    return nullptr;
  }
  nativeOwner_ = renderer.serial();
  ++uploads_;
  SDL_SetTextureScaleMode(native_, filter_ == FilterMode::Point ? SDL_ScaleModeNearest : SDL_ScaleModeLinear);
  return native_;
}

}  // namespace engine
