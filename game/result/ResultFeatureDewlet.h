#pragma once
// One species in the list of newly revealed descriptions: its picture and name.
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

class ResultFeatureDewlet : public engine::Behaviour {
 public:
  /// Shows species `dewletId`.
  void Initialize(int dewletId);
  int DewletId() const { return dewletId_; }

  // Scene data.
  engine::Ref<engine::Image> dewletSprite;
  engine::Ref<engine::Text> dewletName;

 private:
  int dewletId_ = 0;
};
