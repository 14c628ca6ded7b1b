#pragma once
// A picture the renderer can draw. The pixels stay in memory (RGBA, 8 bits per channel) and are
// uploaded to each renderer on first use, so textures can be made before the window opens, live
// across renderers in tests, and answer pixel queries (sprite masks read their alpha).
// Textures are plain shared values, not engine objects: hold them in std::shared_ptr.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "engine/core/Color.h"

// SDL's types by name only: <SDL.h> stays inside the engine's sources.
struct SDL_Surface;
struct SDL_Texture;

namespace engine {

class Renderer;

enum class FilterMode { Point, Bilinear };

class Texture {
 public:
  ~Texture();
  Texture(const Texture&) = delete;
  Texture& operator=(const Texture&) = delete;

  /// Texture with a copy of the surface's pixels (any pixel format); nullptr (logged) when it fails.
  static std::shared_ptr<Texture> FromSurface(const SDL_Surface* surface, std::string name = {});
  /// Texture from RGBA bytes, rows top to bottom; `pitch` 0 means width * 4.
  static std::shared_ptr<Texture> FromPixels(int width, int height, const uint8_t* rgba, int pitch = 0,
                                             std::string name = {});
  /// A fully clear texture for pictures made at run time (see SetPixels).
  static std::shared_ptr<Texture> Create(int width, int height, std::string name = {});
  /// Texture from a PNG or JPEG file; nullptr (logged) when the file is missing or unreadable.
  static std::shared_ptr<Texture> Load(const std::string& path);
  /// Texture from an encoded PNG or JPEG in memory; nullptr (logged) when it cannot be decoded.
  static std::shared_ptr<Texture> LoadFromMemory(const void* data, size_t size, std::string name = {});

  int width() const { return width_; }
  int height() const { return height_; }
  const std::string& name() const { return name_; }

  /// Colour of the pixel at (x, y), counted from the BOTTOM-left like screen coordinates;
  /// clear outside the picture.
  Color GetPixel(int x, int y) const;
  /// Alpha (0-255) at (x, y), bottom-left origin; 0 outside the picture.
  uint8_t AlphaAt(int x, int y) const;
  /// The pixels as an RGBA32 surface (rows top to bottom, as SDL stores them). Read only.
  const SDL_Surface* surface() const { return surface_; }

  /// Replaces every pixel (RGBA bytes, rows top to bottom; `pitch` 0 means width * 4); the next
  /// draw uploads them again.
  void SetPixels(const uint8_t* rgba, int pitch = 0);

  /// Sampling used when the texture is scaled.
  FilterMode filterMode() const { return filter_; }
  void SetFilterMode(FilterMode f);

  /// The texture uploaded to `renderer` (uploaded now when needed); nullptr when the upload fails.
  SDL_Texture* NativeFor(Renderer& renderer);
  /// Times the pixels were uploaded to a renderer.
  int uploads() const { return uploads_; }

 private:
  Texture() = default;
  void ReleaseNative();

  SDL_Surface* surface_ = nullptr;  // RGBA32, owned
  SDL_Texture* native_ = nullptr;
  uint64_t nativeOwner_ = 0;  // serial of the renderer that owns native_
  int width_ = 0, height_ = 0;
  int uploads_ = 0;
  bool dirty_ = false;  // pixels changed since the last upload
  FilterMode filter_ = FilterMode::Bilinear;
  std::string name_;
};

using TexturePtr = std::shared_ptr<Texture>;

}  // namespace engine
