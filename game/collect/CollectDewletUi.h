#pragma once
// One of the three slots that show the round's Dewlets: covered while the Dewlet is neither found
// nor lost, its picture with a happy mark once found, a lost mark once it fell out.
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/render/Sprite.h"

namespace engine {
class Animator;
class GameObject;
class Image;
}  // namespace engine

class CollectDewletUi : public engine::Behaviour {
 public:
  /// Animation trigger of a find.
  static constexpr const char* LookTrigger = "OnLook";

  /// Takes the species and its frame; the slot starts covered.
  void Initialize(int dewletId, engine::SpritePtr frameSprite);
  /// The Dewlet was found: uncovered, its picture and the happy mark, a little hop.
  void OnFoundDewlet();
  /// The Dewlet was lost: uncovered with the lost mark (again gives the same).
  void OnDropDewlet();

  int dewletId() const { return dewletId_; }

  // Scene data.
  engine::Ref<engine::GameObject> dewlet;
  engine::Ref<engine::GameObject> emotion;
  engine::Ref<engine::Image> dewletImage;
  engine::Ref<engine::Animator> dewletAnimation;
  engine::Ref<engine::GameObject> fallUi;
  engine::Ref<engine::Image> frame;
  engine::Ref<engine::GameObject> DontLook;

 private:
  int dewletId_ = 0;
};
