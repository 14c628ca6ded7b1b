#pragma once
// Placed once in each scene that has dialogs: registers the scene's dialogs with the registry
// while the scene is loaded, and gives them the scene's shared background.
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {
class GameObject;
}

namespace Vantic::Dialog {

class DialogContainer final : public engine::Behaviour {
 public:
  /// Registers every dialog of the list.
  void Awake() override;
  /// Unregisters them again (the scene unloads).
  void OnDestroy() override;

  /// The authoring step a scene builder runs once the list is filled: each entry becomes the
  /// dialog component found on that entry's object (entries without one are dropped), and each
  /// dialog gets the container's background.
  void OnValidate();

  // Scene data.
  engine::Ref<engine::GameObject> background;
  std::vector<engine::Ref<engine::Component>> dialogList;
};

}  // namespace Vantic::Dialog
