#pragma once
// What a running fade effect works on: the fade image's material, the effect's duration, the
// current "_FadeSize" value and the property's id. Shared by the fade manager and the effect.
#include "engine/ui/Material.h"
#include "game/fade/FadeDefine.h"

namespace Fade {

struct FadeInfo {
  engine::MaterialPtr material;
  float time = FadeDefine::TIME;
  float nowSize = FadeDefine::IMAGE_MAX;
  int fadeSizeId = 0;

  /// Writes nowSize to the material (nothing when the image has no material).
  void Write() const {
    if (material) material->SetFloat(fadeSizeId, nowSize);
  }
};

}  // namespace Fade
