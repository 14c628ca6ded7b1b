#pragma once
// Draws each frame: clears to the main camera's background, draws the layers that sit behind the
// world, the world sprites through the main camera (sorted by sorting layer, then sorting order,
// then depth, then hierarchy order), then the overlay layers (UI canvases, the fade) in their
// sorting order, and presents.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/EngineSystem.h"
#include "engine/core/Ref.h"
#include "engine/render/Display.h"
#include "engine/render/IRenderLayer.h"
#include "engine/render/Renderer.h"

namespace engine {

class RenderSystem final : public EngineSystem {
 public:
  explicit RenderSystem(std::unique_ptr<Display> display);
  ~RenderSystem() override;

  /// Opens a display (initialising SDL through engine::Platform when needed) and installs the
  /// render system in the running app. Returns nullptr (logged) when no display can be opened;
  /// returns the existing system when one is installed already.
  static RenderSystem* Install(const DisplayOptions& options = {});
  /// The running app's render system, or nullptr.
  static RenderSystem* Current();

  Renderer& renderer() { return display_->renderer(); }
  Display& display() { return *display_; }

  /// Adds a layer. With an owner, the layer is dropped by itself once the owner is destroyed
  /// (so a forgotten Unregister never leaves a dangling layer).
  void RegisterLayer(IRenderLayer* layer, Object* owner = nullptr);
  /// Removes a layer (no-op when absent).
  void UnregisterLayer(IRenderLayer* layer);
  /// Number of registered layers still alive.
  int layerCount() const;

  void OnRender() override;
  int Order() const override { return 1000; }

  /// Draws the current state of the frame without presenting it.
  void DrawFrame();
  /// Writes the current frame as a PNG; false (logged) on failure.
  bool SaveScreenshot(const std::string& path);
  /// Frames drawn since install.
  uint64_t framesDrawn() const { return frames_; }
  /// Skips drawing in OnRender (for simulations that need no pictures); screenshots still draw.
  void SetRenderingEnabled(bool on) { enabled_ = on; }

 private:
  struct LayerEntry {
    IRenderLayer* layer;
    Ref<Object> owner;
    bool owned;
    uint64_t seq;
  };
  const std::vector<LayerEntry>& LiveLayers();

  std::unique_ptr<Display> display_;
  std::vector<LayerEntry> layers_;
  std::vector<LayerEntry> frameLayers_;  // the live layers in drawing order, rebuilt each frame
  uint64_t nextSeq_ = 0;
  uint64_t frames_ = 0;
  bool enabled_ = true;
};

}  // namespace engine
