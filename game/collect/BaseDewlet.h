#pragma once
// A Dewlet shown in the world: its species and picture.
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/render/Sprite.h"

namespace engine {
class Rigidbody2D;
class SpriteRenderer;
}  // namespace engine

class BaseDewlet : public engine::Behaviour {
 public:
  int DewletId() const { return dewletId_; }
  /// Takes the species and shows its picture (a plain shape when the picture is missing).
  void Init(int dewletId);

  // Scene data.
  engine::Ref<engine::Rigidbody2D> rigidbody;
  engine::Ref<engine::SpriteRenderer> dewletSprite;
  /// The species picture (set by Init).
  engine::SpritePtr dewletImage;

 private:
  int dewletId_ = 0;
};
