#pragma once
// The world pass: every active sprite renderer of the loaded scenes, drawn through the main camera
// in sorting order (sorting layer, sorting order, depth with further first, hierarchy order).
#include <vector>

namespace engine {

class Camera;
class Renderer;
class SpriteRenderer;

class WorldRenderer {
 public:
  /// The renderers that draw this frame (active, enabled, with a sprite), in draw order.
  static std::vector<SpriteRenderer*> CollectInDrawOrder();
  /// Draws the world through `camera`; returns the number of renderers drawn.
  static int Draw(Renderer& renderer, const Camera& camera);
};

}  // namespace engine
