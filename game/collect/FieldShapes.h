#pragma once
// Plain pictures drawn in code, used wherever a packaged picture of the round is missing (and for
// the silhouette, which is a flat colour cut to the species' outline by its mask). Each picture
// is made once per process and shared.
#include "engine/core/Color.h"
#include "engine/render/Sprite.h"

class FieldShapes {
 public:
  /// A filled disc `diameter` pixels across with a soft edge.
  static engine::SpritePtr Disc(int diameter, engine::Color color);
  /// A ring `diameter` pixels across, `thickness` pixels wide.
  static engine::SpritePtr Ring(int diameter, int thickness, engine::Color color);
  /// A rectangle with rounded corners of `radius` pixels.
  static engine::SpritePtr Box(int width, int height, int radius, engine::Color color);
  /// The picture, or `fallback` when it is missing.
  static engine::SpritePtr Or(engine::SpritePtr picture, engine::SpritePtr fallback) {
    return picture ? picture : fallback;
  }
};
