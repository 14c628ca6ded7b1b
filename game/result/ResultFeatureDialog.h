#pragma once
// The list of Dewlets whose next description has just been revealed. Rebuilt on each fill;
// closing runs its hide action (the Result screen lifts its blocking layer).
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Prefab.h"
#include "engine/core/Ref.h"
#include "game/menus/SingleButtonDialog.h"

namespace engine {
class GameObject;
}
class ResultFeatureDewlet;

class ResultFeatureDialog : public SingleButtonDialog {
 public:
  /// Replaces the tiles by one per id, in order.
  void Initialized(const std::vector<int>& dewletIds);
  void SetHideAction(std::function<void()> action) { hideAction = std::move(action); }
  /// Runs the hide action (if set), then hides.
  void Hide() override;

  // Scene data.
  std::shared_ptr<engine::Prefab> dewletTemplate;
  engine::Ref<engine::GameObject> parentObject;
  std::vector<engine::Ref<ResultFeatureDewlet>> featureDewlets;
  std::function<void()> hideAction;
};
