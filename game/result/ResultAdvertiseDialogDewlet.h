#pragma once
// One escaped Dewlet in the advert offer: its picture under a mask until it is recovered, the
// number the player owns, and the new and description badges.
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {
class GameObject;
class Image;
class Text;
}  // namespace engine

class ResultAdvertiseDialogDewlet : public engine::Behaviour {
 public:
  /// The text before the count.
  static constexpr const char* POSSESSION = "所持数: ";

  /// Before the advert: masked, the count owned (0 when none), the new badge for a species
  /// never owned.
  void Initialize(int dewletId);
  /// After the recovery: the new count, the description badge when `addFeatureDewlets` holds
  /// the species, no mask (the new badge keeps its state).
  void SetAdvertiseEnd(const std::vector<int>& addFeatureDewlets);

  int DewletId() const { return dewletId_; }

  // Scene data.
  engine::Ref<engine::Image> dewletSprite;
  engine::Ref<engine::GameObject> maskImage;
  engine::Ref<engine::GameObject> newImage;
  engine::Ref<engine::GameObject> featureImage;
  engine::Ref<engine::Text> possessionText;
  engine::Ref<engine::GameObject> possessionObject;

  /// The player's count of species `id` in the cache (0 when not owned).
  static int Owned(int id);

 private:
  int dewletId_ = 0;
};
