/*
 * Opens a window or an off-screen surface, puts an SDL renderer on it and keeps the game at one
 * design resolution. Open picks the target, and later calls branch on window_, which stays null
 * when headless. Resizing a window changes just its logical size, while headless it builds a new
 * surface and renderer. Presenting and mapping points use the renderer Open created.
 */
#include "engine/render/Display.h"

#include <SDL.h>

#include "engine/core/AppIdentity.h"

#include "engine/core/Debug.h"

namespace engine {

namespace {

// RGBA32 means bytes in the order R, G, B, A on any machine. The caller owns the surface.
SDL_Surface* MakeTarget(int w, int h) { return SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32); }

}  // namespace

std::unique_ptr<Display> Display::Open(const DisplayOptions& o) {
  if (o.width <= 0 || o.height <= 0) {
    Debug::LogErrorFormat("display: bad screen size {} x {}: no display opened; give a width and a height above 0",
                          o.width, o.height);
    return nullptr;
  }
  // Headless drawing goes to a memory surface and needs no video subsystem.
  if (SDL_WasInit(SDL_INIT_VIDEO) == 0 && !o.headless) {
    Debug::LogError("display: SDL video is not initialised, no window opened; call Platform::Init (not headless) "
                    "before opening a window");
    return nullptr;
  }
  // From here an early return runs the destructor, which frees a surface already made.
  std::unique_ptr<Display> d(new Display());
  d->width_ = o.width;
  d->height_ = o.height;
  SDL_Renderer* r = nullptr;
  if (o.headless) {
    d->surface_ = MakeTarget(o.width, o.height);
    if (!d->surface_) {
      Debug::LogErrorFormat("display: no off-screen surface: {}", SDL_GetError());
      return nullptr;
    }
    r = SDL_CreateSoftwareRenderer(d->surface_);
    if (!r) {
      Debug::LogErrorFormat("display: no software renderer: {}", SDL_GetError());
      return nullptr;
    }
  } else {
    d->window_ = SDL_CreateWindow(o.title.empty() ? AppIdentity::Current().productName.c_str() : o.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, o.width, o.height,
                                  SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!d->window_) {
      Debug::LogErrorFormat("display: the window could not be opened: {}", SDL_GetError());
      return nullptr;
    }
    if (!o.forceSoftware) r = SDL_CreateRenderer(d->window_, -1, SDL_RENDERER_ACCELERATED);
    // Null here means software was asked for or the GPU attempt failed; only the second is worth a
    // warning.
    if (!r) {
      if (!o.forceSoftware) Debug::LogWarningFormat("display: no GPU renderer ({}), drawing in software", SDL_GetError());
      r = SDL_CreateRenderer(d->window_, -1, SDL_RENDERER_SOFTWARE);
    }
    if (!r) {
      Debug::LogErrorFormat("display: no renderer for the window: {}", SDL_GetError());
      SDL_DestroyWindow(d->window_);
      // Cleared so the destructor does not destroy the window again.
      d->window_ = nullptr;
      return nullptr;
    }
    // Letterbox: the game always sees its design resolution, whatever the window's shape, and
    // SDL maps mouse positions into the same logical pixels.
    SDL_RenderSetLogicalSize(r, o.width, o.height);
  }
  d->renderer_ = std::make_unique<Renderer>(r, o.width, o.height);
  return d;
}

Display::~Display() {
  // The renderer draws to the surface or window, so it goes before them.
  renderer_.reset();
  if (surface_) SDL_FreeSurface(surface_);
  if (window_) SDL_DestroyWindow(window_);
}

bool Display::Resize(int width, int height) {
  if (width <= 0 || height <= 0) {
    Debug::LogErrorFormat("display: bad screen size {} x {}", width, height);
    return false;
  }
  if (width == width_ && height == height_) return true;
  if (window_) {
    SDL_RenderSetLogicalSize(renderer_->native(), width, height);
    renderer_->SetOutputSize(width, height);
  } else {
    // The new pair is complete before the old one is given up, so a failure leaves the display as
    // it was.
    SDL_Surface* s = MakeTarget(width, height);
    SDL_Renderer* r = s ? SDL_CreateSoftwareRenderer(s) : nullptr;
    if (!r) {
      Debug::LogErrorFormat("display: could not resize to {} x {}: {}", width, height, SDL_GetError());
      if (s) SDL_FreeSurface(s);
      return false;
    }
    // The old renderer targets surface_, so it is replaced before that surface is freed.
    renderer_->ReplaceNative(r, width, height);
    SDL_FreeSurface(surface_);
    surface_ = s;
  }
  width_ = width;
  height_ = height;
  return true;
}

void Display::Present() {
  // Headless, presenting only flushes SDL's queued draws into the surface.
  SDL_RenderPresent(renderer_->native());
}

Vector2 Display::WindowToScreen(float wx, float wy) const {
  float lx = wx, ly = wy;
  // Headless there is no letterbox and the point passes through. The casts drop fractions of a
  // window pixel.
  if (window_) SDL_RenderWindowToLogical(renderer_->native(), static_cast<int>(wx), static_cast<int>(wy), &lx, &ly);
  // SDL counts y from the top: 100 on a screen 720 high becomes 620.
  return {lx, static_cast<float>(height_) - ly};
}

}  // namespace engine
