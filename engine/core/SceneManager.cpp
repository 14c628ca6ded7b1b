/*
 * Maps scene names to builder functions in one process-wide table and turns load and unload
 * requests into work for the running App's SceneSystem. LoadScene runs at once or at the frame's
 * end, while the asynchronous calls enter a queue and hand back an AsyncOperation. The active
 * scene, the scene queries and the events read state held by that App, so they go through
 * App::Require, while the table works without one.
 */
#include "engine/core/SceneManager.h"

#include <map>

#include "engine/core/Debug.h"

namespace engine {

namespace {
// A function-local static is built on first use, so registration works even from other files'
// static initialisers. The sorted map gives RegisteredNames its order.
std::map<std::string, SceneManager::Builder>& Builders() {
  static std::map<std::string, SceneManager::Builder> b;
  return b;
}
}  // namespace

void SceneManager::Register(const std::string& name, Builder builder) { Builders()[name] = std::move(builder); }

bool SceneManager::IsRegistered(const std::string& name) { return Builders().count(name) > 0; }

std::vector<std::string> SceneManager::RegisteredNames() {
  std::vector<std::string> out;
  for (auto& [n, b] : Builders()) out.push_back(n);
  return out;
}

const SceneManager::Builder* SceneManager::FindBuilder(const std::string& name) {
  auto it = Builders().find(name);
  return it == Builders().end() ? nullptr : &it->second;
}

void SceneManager::LoadScene(const std::string& name, LoadSceneMode mode) {
  App& app = App::Require();
  if (!IsRegistered(name)) {
    Debug::LogErrorFormat("scene '{}' is not registered", name);
    return;
  }
  // A Single load destroys the loaded scenes, so inside a frame it waits for RunEndOfFrame. The
  // name is captured by copy because the lambda outlives this call.
  if (app.InFrame())
    app.scenes().QueueEndOfFrame([name, mode] { App::Require().scenes().LoadNow(name, mode); });
  else
    app.scenes().LoadNow(name, mode);
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(const std::string& name, LoadSceneMode mode) {
  App& app = App::Require();
  auto op = std::make_shared<AsyncOperation>();
  if (!IsRegistered(name)) {
    Debug::LogErrorFormat("scene '{}' is not registered", name);
    // Completed at once, so a caller waiting on the operation does not wait for a load that never
    // comes.
    op->Complete();
    return op;
  }
  op->SetProgress(0.1f);
  app.scenes().Queue([name, mode] { App::Require().scenes().LoadNow(name, mode); }, op);
  return op;
}

// A missing name gives handle 0, which no scene has because handles start at 1, so the overload
// below warns and returns nullptr.
std::shared_ptr<AsyncOperation> SceneManager::UnloadSceneAsync(const std::string& name) {
  return UnloadSceneAsync(GetSceneByName(name));
}

std::shared_ptr<AsyncOperation> SceneManager::UnloadSceneAsync(Scene scene) {
  App& app = App::Require();
  SceneData* sd = app.scenes().Find(scene.handle());
  if (!sd || !sd->loaded || sd->persistent) {
    Debug::LogWarning("unload of a scene that is not loaded was ignored");
    return nullptr;
  }
  if (app.scenes().LoadedScenes().size() <= 1) {
    Debug::LogWarning("the last loaded scene cannot be unloaded");
    return nullptr;
  }
  auto op = std::make_shared<AsyncOperation>();
  int handle = scene.handle();
  app.scenes().Queue([handle] { App::Require().scenes().UnloadNow(handle); }, op);
  return op;
}

Scene SceneManager::GetActiveScene() { return Scene(App::Require().scenes().activeHandle); }

bool SceneManager::SetActiveScene(Scene scene) {
  SceneSystem& ss = App::Require().scenes();
  SceneData* sd = ss.Find(scene.handle());
  if (!sd || !sd->loaded || sd->persistent) return false;
  if (ss.activeHandle == sd->handle) return true;
  Scene prev(ss.activeHandle);
  // Set before the event, so listeners that call GetActiveScene already see the new scene.
  ss.activeHandle = sd->handle;
  activeSceneChanged().Invoke(prev, scene);
  return true;
}

Scene SceneManager::GetSceneByName(const std::string& name) {
  SceneData* sd = App::Require().scenes().FindByName(name);
  return sd ? Scene(sd->handle) : Scene();
}

int SceneManager::sceneCount() { return static_cast<int>(App::Require().scenes().LoadedScenes().size()); }

Scene SceneManager::GetSceneAt(int index) {
  auto loaded = App::Require().scenes().LoadedScenes();
  if (index < 0 || index >= static_cast<int>(loaded.size())) return {};
  return Scene(loaded[static_cast<size_t>(index)]->handle);
}

Event<Scene, Scene>& SceneManager::activeSceneChanged() { return App::Require().sceneEvents().activeChanged; }
Event<Scene, LoadSceneMode>& SceneManager::sceneLoaded() { return App::Require().sceneEvents().loaded; }
Event<Scene>& SceneManager::sceneUnloaded() { return App::Require().sceneEvents().unloaded; }

}  // namespace engine
