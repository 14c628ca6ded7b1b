#pragma once
// The drawing API every visual module uses (world sprites, UI canvases, the fade).
// Coordinates are screen pixels with the origin at the BOTTOM-left and y pointing up; texture
// coordinates (uv) likewise have (0, 0) at the bottom-left of the picture and (1, 1) at its
// top-right. The renderer converts to SDL's top-left convention itself.
// Blending is straight (non-premultiplied) alpha unless a draw asks for another mode.
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Vector2.h"
#include "engine/render/Rect.h"
#include "engine/render/Texture.h"

// SDL's types by name only: <SDL.h> stays inside the engine's sources.
struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;
struct SDL_Vertex;

namespace engine {

/// One corner of a triangle: position in screen pixels, colour (multiplies the texture), uv.
struct Vertex {
  Vector2 position;
  Color color = Color::white();
  Vector2 uv;
};

enum class BlendMode {
  Alpha,     // result = src * a + dst * (1 - a)
  Additive,  // result = dst + src * a
  Multiply,  // result = dst * src
  None,      // result = src
};

/// Owned SDL surface (screen read-backs).
struct SurfaceDeleter {
  void operator()(SDL_Surface* s) const;
};
using SurfacePtr = std::unique_ptr<SDL_Surface, SurfaceDeleter>;

class Renderer {
 public:
  /// Wraps an SDL renderer whose drawable area is `width` x `height` screen pixels; takes ownership.
  Renderer(SDL_Renderer* renderer, int width, int height);
  ~Renderer();
  Renderer(const Renderer&) = delete;
  Renderer& operator=(const Renderer&) = delete;

  /// The renderer of the running app's render system, or nullptr.
  static Renderer* Current();
  /// True while the renderer with this serial exists (textures use it to free their uploads safely).
  static bool IsAlive(uint64_t serial);

  SDL_Renderer* native() const { return renderer_; }
  uint64_t serial() const { return serial_; }
  /// Size of the drawable area in screen pixels.
  int width() const { return width_; }
  int height() const { return height_; }
  /// Called by the display when the output size changes.
  void SetOutputSize(int width, int height);

  /// Fills the whole output (ignores the clip) with a colour.
  void Clear(Color color);
  /// Draws triangles. `texture` may be null for plain colour. With no indices, every three
  /// vertices make a triangle. Drawn inside the current clip.
  void DrawGeometry(Texture* texture, std::span<const Vertex> vertices, std::span<const int> indices = {},
                    BlendMode blend = BlendMode::Alpha);
  /// Draws a textured (or, with no texture, plain) quad filling `dest`, tinted, rotated by
  /// `rotationDegrees` counter-clockwise about `pivot` (normalised inside dest). `uv` picks the
  /// part of the texture.
  void DrawQuad(Texture* texture, const Rect& dest, const Rect& uv = {0, 0, 1, 1}, Color tint = Color::white(),
                float rotationDegrees = 0, Vector2 pivot = {0.5f, 0.5f}, BlendMode blend = BlendMode::Alpha);
  /// Draws a quad with arbitrary corners in the order bottom-left, bottom-right, top-right, top-left.
  void DrawQuad(Texture* texture, const std::array<Vector2, 4>& corners, const Rect& uv = {0, 0, 1, 1},
                Color tint = Color::white(), BlendMode blend = BlendMode::Alpha);
  /// Fills a rectangle with a colour (alpha blended).
  void FillRect(const Rect& rect, Color color);

  /// Restricts drawing to `rect` intersected with the current clip; undo with PopClip.
  void PushClip(const Rect& rect);
  /// Restores the clip that was current before the matching PushClip.
  void PopClip();
  /// The current clip rectangle (the whole output when none is pushed).
  Rect clipRect() const;
  /// Number of pushed clips.
  int clipDepth() const { return static_cast<int>(clips_.size()); }

  /// Sends queued draws to the target now (SDL batches them); read-backs of a surface need it.
  void Flush();
  /// The pixels drawn so far this frame as an RGBA32 surface; nullptr (logged) on failure.
  SurfacePtr ReadPixels();
  /// Writes the pixels drawn so far to a PNG file; false (logged) on failure.
  bool SavePNG(const std::string& path);

  /// Draw submissions and triangles since the last ResetStats (for benchmarks).
  int drawCalls() const { return drawCalls_; }
  int triangles() const { return triangles_; }
  void ResetStats() { drawCalls_ = triangles_ = 0; }

  /// Sees each draw submission as it is sent: texture (null: plain colour), vertices, indices
  /// (empty: every three vertices), blend and the clip in force. For benchmarks that replay the
  /// very same frame with bare SDL calls.
  using DrawObserver = std::function<void(Texture* texture, std::span<const Vertex> vertices,
                                          std::span<const int> indices, BlendMode blend, const Rect& clip)>;
  /// Installs `observer` (an empty function removes it).
  void SetDrawObserver(DrawObserver observer) { observer_ = std::move(observer); }

 private:
  friend class Display;
  /// Swaps in a new SDL renderer (a headless surface was replaced); textures upload again.
  void ReplaceNative(SDL_Renderer* renderer, int width, int height);
  void ApplyClip();
  SDL_Texture* Prepare(Texture* texture, BlendMode blend);

  SDL_Renderer* renderer_ = nullptr;
  uint64_t serial_ = 0;
  int width_ = 0, height_ = 0;
  std::vector<Rect> clips_;  // each entry already intersected with the one below
  std::vector<SDL_Vertex> scratch_;
  std::vector<int> scratchIndices_;
  int drawCalls_ = 0;
  int triangles_ = 0;
  DrawObserver observer_;
};

}  // namespace engine
