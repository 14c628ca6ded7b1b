#pragma once
// Where frames go: a resizable desktop window, or (headless) an off-screen surface drawn by SDL's
// software renderer, which needs no display. Both present the same logical screen size; the window
// keeps the aspect ratio by letterboxing.
#include <SDL.h>

#include <memory>
#include <string>

#include "engine/core/Vector2.h"
#include "engine/render/Renderer.h"

namespace engine {

struct DisplayOptions {
  /// Off-screen surface and software renderer instead of a window.
  bool headless = true;
  /// Logical screen size in pixels (the game's landscape design resolution by default).
  int width = 1334;
  int height = 750;
  /// Window title (windowed only; empty: the product name of AppIdentity).
  std::string title;
  /// Windowed only: use the software renderer even when a GPU renderer is available.
  bool forceSoftware = false;
};

class Display {
 public:
  /// Opens the output; nullptr with a logged reason when SDL cannot provide it.
  /// SDL must already be initialised (engine::Platform::Init).
  static std::unique_ptr<Display> Open(const DisplayOptions& options);
  ~Display();
  Display(const Display&) = delete;
  Display& operator=(const Display&) = delete;

  Renderer& renderer() { return *renderer_; }
  bool headless() const { return window_ == nullptr; }
  /// The desktop window, or nullptr when headless.
  SDL_Window* window() const { return window_; }
  /// The headless target surface, or nullptr when windowed.
  SDL_Surface* surface() const { return surface_; }
  /// Logical screen size in pixels.
  int width() const { return width_; }
  int height() const { return height_; }

  /// Changes the logical screen size (a headless surface is replaced; a window keeps its size and
  /// letterboxes the new shape). False (logged) on failure or a non-positive size.
  bool Resize(int width, int height);
  /// Shows the frame drawn since the last present (headless: completes it in the surface).
  void Present();
  /// Converts a window position in window pixels (SDL, top-left origin) to screen coordinates
  /// (bottom-left origin), undoing the letterbox.
  Vector2 WindowToScreen(float wx, float wy) const;

 private:
  Display() = default;
  SDL_Window* window_ = nullptr;
  SDL_Surface* surface_ = nullptr;
  std::unique_ptr<Renderer> renderer_;
  int width_ = 0, height_ = 0;
};

}  // namespace engine
