/*
 * Looks the stored handle up in the running App's scene system on each query, so a Scene holds no
 * pointer; with no App or no matching record, the answers are empty, false or zero.
 */
#include "engine/core/Scene.h"

#include "engine/core/App.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneSystem.h"

namespace engine {

namespace {
SceneData* Data(int handle) {
  App* app = App::Current();
  return app ? app->scenes().Find(handle) : nullptr;
}
}  // namespace

std::string Scene::name() const {
  SceneData* d = Data(handle_);
  return d ? d->name : std::string();
}

// False while the builder still runs, although IsValid is already true by then.
bool Scene::isLoaded() const {
  SceneData* d = Data(handle_);
  return d && d->loaded;
}

bool Scene::IsValid() const { return Data(handle_) != nullptr; }

std::vector<GameObject*> Scene::GetRootGameObjects() const {
  std::vector<GameObject*> out;
  if (SceneData* d = Data(handle_))
    for (auto& r : d->roots) out.push_back(r.get());
  return out;
}

int Scene::rootCount() const {
  SceneData* d = Data(handle_);
  return d ? static_cast<int>(d->roots.size()) : 0;
}

}  // namespace engine
