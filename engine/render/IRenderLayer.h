#pragma once
// Something drawn over the world in screen space (a UI canvas, the full-screen fade).
// Layers register with the RenderSystem and are drawn after the world sprites in ascending
// sorting order (ties in registration order).
namespace engine {

class Renderer;

class IRenderLayer {
 public:
  virtual ~IRenderLayer() = default;
  /// Lower orders draw first (further back).
  virtual int SortingOrder() const = 0;
  /// Draws the layer in screen pixels.
  virtual void Draw(Renderer& renderer) = 0;
  /// True to draw before the world sprites instead of over them (a backdrop canvas).
  virtual bool DrawsBehindWorld() const { return false; }
};

}  // namespace engine
