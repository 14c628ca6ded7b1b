#pragma once
// Keeps the enabled canvases of the running app and, once per frame after LateUpdate, brings
// them up to date: scale factor, screen fit, layout groups, and their place among the render
// system's overlay layers. The pointer event system asks it for the canvases to hit-test.
#include <vector>

#include "engine/core/EngineSystem.h"
#include "engine/core/Ref.h"

namespace engine {

class Canvas;
class RenderSystem;

class CanvasUpdateSystem final : public EngineSystem {
 public:
  /// The running app's system (created on first use).
  static CanvasUpdateSystem& Instance();

  /// A canvas was enabled.
  void Add(Canvas* canvas);
  /// A canvas was disabled (also takes it out of the render system).
  void Remove(Canvas* canvas);
  /// Enabled canvases that draw themselves, from the front-most to the back-most.
  std::vector<Canvas*> RootCanvasesFrontToBack();
  /// Scale, screen fit and layout of every canvas, now (tests and code that reads positions
  /// right after building a screen).
  void UpdateCanvases();

  void OnLateUpdate() override;
  /// After the late behaviours and systems, before rendering.
  int Order() const override { return 500; }

 private:
  struct Entry {
    Ref<Canvas> canvas;
    RenderSystem* registeredWith = nullptr;
  };
  void Compact();
  std::vector<Entry> entries_;
};

}  // namespace engine
