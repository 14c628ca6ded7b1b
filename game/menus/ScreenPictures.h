#pragma once
// Packaged interface pictures for the screens' builders: a picture when the build generated one,
// and a plain stand-in (no loader warning) when it did not, so a screen still works from a
// source tree whose pictures are not generated yet.
#include <string>

#include "engine/core/Color.h"
#include "engine/core/Vector2.h"
#include "engine/render/Sprite.h"

namespace engine {
class Button;
class Image;
class Transform;
}  // namespace engine

class ScreenPictures {
 public:
  /// The packaged picture at `path`, or null (and no warning) when there is none.
  static engine::SpritePtr Optional(const std::string& path);
  /// A picture of `size` at `position` below `parent`: the packaged one, else a plain `fallback`
  /// colour. Keeps its aspect and takes no taps.
  static engine::Image* Picture(const std::string& name, engine::Transform* parent, engine::Vector2 position,
                                engine::Vector2 size, const std::string& path, engine::Color fallback);
  /// A button made of the packaged picture, or a captioned plain button when it is missing.
  static engine::Button* PictureButton(const std::string& name, engine::Transform* parent, engine::Vector2 position,
                                       engine::Vector2 size, const std::string& path, const std::string& caption,
                                       engine::Color color);
};
