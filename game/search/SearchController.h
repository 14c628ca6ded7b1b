#pragma once
// The Search screen's conductor: its music, its first-visit tutorial, the drifting and pulsing
// icons behind the stages, the back button of the spot views, and the completion notice.
#include <functional>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Prefab.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/tween/Ease.h"

namespace engine {
class Button;
class GameObject;
class Image;
class Transform;
}  // namespace engine
class Cloud;

class SearchController : public engine::Behaviour {
 public:
  /// True when the player's stage is the special one.
  static bool IsDewletWonderLand();
  /// Species the player owns, and species in the master table.
  static int OwnedSpecies();
  static int MasterSpecies();

  /// Scene start: music, tutorial, the icon pool, the completion state, the back button, the
  /// icon animations; after a round that completed the collection at the final spot, the
  /// completion notice.
  void Start() override;

  /// The spot view `obj` is on display: back now returns to the stage view.
  void FadeComplete(engine::GameObject* obj);
  /// The cloud pulses while fewer than five species are owned; from five it is blown away after
  /// 5 s (once).
  void CloudAnimation();
  /// Blows the cloud away and hides its backdrop.
  void DeleteCloud();
  /// Shows the completion notice.
  void CompleteDialog();
  /// A drifting icon at a random spawn point (from the pool when one is parked).
  void CreateObject();
  /// Parks `obj` in the pool.
  void DeleteObject(engine::GameObject* obj);
  engine::Routine BackGroundAnimation();
  engine::Routine PlayIconAnimation();

  /// Icons parked in the pool, and made so far.
  int pooledCount() const { return static_cast<int>(objectPool.size()); }
  int createdCount() const { return created_; }

  // Scene data.
  engine::Ref<engine::Image> cloudObject;
  engine::Ref<Cloud> cloud;
  engine::Ref<engine::GameObject> cloudBackGround;
  std::shared_ptr<engine::Prefab> baseTemplate;
  std::vector<engine::Ref<engine::Transform>> sponers;
  std::vector<engine::Ref<engine::GameObject>> animationObject;
  engine::Ease ease = engine::Ease::InOutSine;
  std::vector<engine::Ref<engine::GameObject>> objectPool;
  engine::Ref<engine::Transform> poolRoot;
  engine::Ref<engine::Button> backButton;
  engine::Ref<engine::GameObject> stageObject;
  engine::Ref<engine::GameObject> ViewSpotObject;
  std::function<void()> action;

 private:
  engine::Routine CompleteAfterFade();
  int created_ = 0;
  bool cloudGoing_ = false;
};
