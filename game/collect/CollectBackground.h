#pragma once
// The stage's picture behind the sieve.
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/render/Sprite.h"

namespace engine {
class SpriteRenderer;
}

class CollectBackground : public engine::Behaviour {
 public:
  /// Shows the picture of the current stage (stage ids start at 1); a stage without a picture
  /// is logged and keeps what is shown.
  void Initialize();

  // Scene data.
  std::vector<engine::SpritePtr> backgroundImages;  // one per stage, in stage order
  engine::Ref<engine::SpriteRenderer> background;
};
