#pragma once
// Everything the server calls need, on one persistent object (the system scene's):
//   AccessManager, ApiAccess, the waiting overlay (AppAccessLoader) and a dialog canvas with
//   AccessErrorModal and AccessRetryModal registered by their own DialogContainer, so every
//   screen can show them.
//
//   SystemScene::AddManager("ServerAccess", [](engine::GameObject& root) { AccessSystem::Build(root); });
//   AppWebAccess::SetHostUrl(serverUrl);
//   ApiAccess::SetSceneChanger([](const std::string& name) {
//     if (auto* c = SceneController::Instance()) c->NextScene(name);
//   });
namespace engine {
class GameObject;
}

class AccessErrorModal;
class AccessRetryModal;
class AppAccessLoader;

class AccessSystem {
 public:
  /// Sorting order of the API dialogs' canvas: over the screens' dialogs, under the overlay.
  static constexpr int DIALOG_SORTING = 150;

  struct Parts {
    AccessErrorModal* errorModal = nullptr;
    AccessRetryModal* retryModal = nullptr;
    AppAccessLoader* loader = nullptr;
  };
  /// Adds the managers to `root` and builds the overlay and the dialogs below it.
  static Parts Build(engine::GameObject& root);
};
