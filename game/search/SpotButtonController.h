#pragma once
// One stage's spot view: a button per spot. On the special stage a spot opens when the server
// says so (spots 1 to 4) or when the player owns every species but one (the final spot); locked
// spots carry a lock and explain themselves, newly opened ones are announced once. An open spot
// asks the server for a round and moves to it.
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {
class Button;
class GameObject;
}  // namespace engine
class SearchController;

class SpotButtonController : public engine::Behaviour {
 public:
  struct SpotButtonObject {
    int id = 0;
    engine::Ref<engine::Button> button;
    engine::Ref<engine::GameObject> image;  // the lock overlay
  };

  void Start() override;
  /// Each time the view is shown: buttons on, back leads to the stage view.
  void OnEnable() override;

  /// True while the announcement of spot `index` has not been stored as seen.
  static bool IsDialogShow(int index);
  /// The open state of each button (built on first showing).
  const std::vector<bool>& flags() const { return spotFlag; }

  // Scene data.
  std::vector<SpotButtonObject> spotButtonObjects;
  engine::Ref<engine::Button> backButton;
  engine::Ref<SearchController> searchController;
  std::vector<bool> spotFlag;

 private:
  void Shown();
  void Build();
  void OnSpot(size_t index);
  bool built_ = false;
  bool started_ = false;
};
