#pragma once
// The picture of a masked sprite on screen: the sprite's pixels where the mask's sprite is at
// least as opaque as its cutoff, clear elsewhere. Made on the CPU for the screen pixels the two
// share, so the mask is exact to the pixel on every SDL renderer (the software renderer has no
// stencil or custom blending), and made again only when something that moves pixels changed.
#include <array>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Vector2.h"
#include "engine/render/Sprite.h"

namespace engine {
class Renderer;
}

namespace engine::detail {

class MaskComposite {
 public:
  /// Draws `sprite` (screen corners bl, br, tr, tl) tinted by `tint`, masked by `mask` (screen
  /// corners likewise) at `alphaCutoff`.
  void Draw(Renderer& renderer, const SpritePtr& sprite, const std::array<Vector2, 4>& spriteCorners,
            const SpritePtr& mask, const std::array<Vector2, 4>& maskCorners, float alphaCutoff, Color tint);
  /// Times the picture was made (benchmarks and tests check that still frames reuse it).
  int compositions() const { return compositions_; }

 private:
  struct Affine {  // screen point -> (s, t) across a quad, each 0..1 inside
    float ox = 0, oy = 0, a = 0, b = 0, c = 0, d = 0;
    bool operator==(const Affine&) const = default;
  };
  struct Key {
    SpritePtr sprite, mask;  // held, so a new sprite never reuses a composed one's address
    Affine spriteMap, maskMap;
    int x0 = 0, y0 = 0, w = 0, h = 0;
    int cutoff = 0;
    bool operator==(const Key&) const = default;
  };
  static bool Inverse(const std::array<Vector2, 4>& c, Affine& out);
  void Compose();

  Key key_;
  bool valid_ = false;
  TexturePtr texture_;
  std::vector<uint8_t> pixels_;
  int compositions_ = 0;
};

}  // namespace engine::detail
