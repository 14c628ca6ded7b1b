/*
 * Owns the scene records of an App and carries a scene from builder to removal. LoadNow creates a
 * record, lets the builder fill its roots, marks it loaded, wakes the roots and raises the events;
 * UnloadNow destroys the roots, picks another active scene if needed and erases the record.
 * Callbacks run in the middle of both, so they keep the handle and look the record up again
 * afterwards. Work for later waits in two lists, one run a single entry at a time, the other all
 * together.
 */
#include "engine/core/SceneSystem.h"

#include <algorithm>

#include "engine/core/Debug.h"
#include "engine/core/DestroyBatch.h"
#include "engine/core/GameObject.h"
#include "engine/core/Lifecycle.h"
#include "engine/core/SceneManager.h"

namespace engine {

SceneSystem::SceneSystem() = default;
SceneSystem::~SceneSystem() = default;

SceneData* SceneSystem::Find(int handle) {
  for (auto& s : scenes_)
    if (s->handle == handle) return s.get();
  return nullptr;
}

SceneData* SceneSystem::FindByName(const std::string& name) {
  for (auto& s : scenes_)
    if (!s->persistent && s->loaded && s->name == name) return s.get();
  return nullptr;
}

std::vector<SceneData*> SceneSystem::LoadedScenes() {
  std::vector<SceneData*> out;
  for (auto& s : scenes_)
    if (!s->persistent && s->loaded) out.push_back(s.get());
  return out;
}

std::vector<SceneData*> SceneSystem::AllScenes() {
  std::vector<SceneData*> out;
  for (auto& s : scenes_)
    if (s->loaded) out.push_back(s.get());
  return out;
}

SceneData& SceneSystem::Create(const std::string& name) {
  auto sd = std::make_unique<SceneData>();
  // Handles count up from 1 and are not reused, so a stale handle finds nothing and 0 can mean no
  // scene.
  sd->handle = nextHandle_++;
  sd->name = name;
  scenes_.push_back(std::move(sd));
  return *scenes_.back();
}

SceneData& SceneSystem::Persistent() {
  if (SceneData* p = Find(persistentHandle_)) return *p;
  SceneData& p = Create("DontDestroyOnLoad");
  p.persistent = true;
  p.loaded = true;
  persistentHandle_ = p.handle;
  return p;
}

SceneData& SceneSystem::TargetForNewRoots() {
  if (SceneData* b = Find(buildingHandle_)) return *b;
  if (SceneData* a = Find(activeHandle)) return *a;
  // Objects made before any scene was loaded (tests, tools) get an implicit scene.
  SceneData& s = Create("Untitled");
  s.loaded = true;
  activeHandle = s.handle;
  return s;
}

void SceneSystem::Erase(int handle) {
  std::erase_if(scenes_, [handle](auto& s) { return s->handle == handle; });
}

void SceneSystem::UnloadNow(int handle) {
  SceneData* sd = Find(handle);
  if (!sd || sd->persistent) return;
  Scene scene(handle);
  {
    DestroyBatch batch;
    // A separate list of Refs, because destroying a root changes sd->roots and its callbacks may
    // destroy other roots, which then read as null and are skipped.
    std::vector<Ref<GameObject>> roots;
    for (auto& r : sd->roots) roots.emplace_back(r.get());
    for (auto it = roots.rbegin(); it != roots.rend(); ++it)
      if (GameObject* g = it->Get()) Object::DestroyImmediate(g);
  }
  sd = Find(handle);
  if (!sd) return;
  sd->roots.clear();  // anything a destroy callback created here goes with the scene
  sd->loaded = false;
  bool wasActive = activeHandle == handle;
  if (wasActive) {
    auto loaded = LoadedScenes();
    activeHandle = loaded.empty() ? 0 : loaded.front()->handle;
  }
  // Raise the event while the handle still resolves to a name, then forget the scene.
  SceneManager::sceneUnloaded().Invoke(scene);
  Erase(handle);
  // When no scene remains, activeHandle is 0 and nothing is raised here; LoadNow raises the change
  // once it has a new scene.
  if (wasActive && activeHandle != 0) SceneManager::activeSceneChanged().Invoke(scene, Scene(activeHandle));
}

void SceneSystem::LoadNow(const std::string& name, LoadSceneMode mode) {
  const SceneManager::Builder* builder = SceneManager::FindBuilder(name);
  if (!builder) {
    Debug::LogErrorFormat("scene '{}' is not registered", name);
    return;
  }
  // Taken before the unloads change it. With A active and loaded first and B also loaded, a Single
  // load of C raises A to B, then A to C after C's roots were woken.
  Scene previousActive(activeHandle);
  if (mode == LoadSceneMode::Single) {
    for (SceneData* sd : LoadedScenes()) UnloadNow(sd->handle);
    activeHandle = 0;
  }
  SceneData& sd = Create(name);
  int handle = sd.handle;
  // Saved because a builder can itself load a scene; afterwards new roots go to the outer scene
  // again.
  int outerBuilding = buildingHandle_;
  buildingHandle_ = handle;
  RunGuarded("scene builder", [&] { (*builder)(Scene(handle)); });
  SceneData* built = Find(handle);
  if (!built) {
    buildingHandle_ = outerBuilding;
    return;
  }
  // Set before waking, so creation steps can already find this scene by name.
  built->loaded = true;
  // Wake the scene: every object was built before any creation step runs. Objects that the
  // creation steps make belong to this scene too, even before it becomes the active one.
  std::vector<Ref<GameObject>> roots;
  for (auto& r : built->roots) roots.emplace_back(r.get());
  for (auto& r : roots)
    if (GameObject* g = r.Get()) Lifecycle::Refresh(g);
  buildingHandle_ = outerBuilding;
  bool becomesActive = mode == LoadSceneMode::Single || activeHandle == 0;
  if (becomesActive) {
    activeHandle = handle;
    SceneManager::activeSceneChanged().Invoke(previousActive, Scene(handle));
  }
  SceneManager::sceneLoaded().Invoke(Scene(handle), mode);
}

void SceneSystem::Queue(std::function<void()> run, std::shared_ptr<AsyncOperation> op) {
  queued_.push_back({std::move(run), std::move(op)});
}

void SceneSystem::RunQueued() {
  if (queued_.empty()) return;
  // Taken off the queue before it runs, so the operation can queue more work, which waits for a
  // later call.
  Pending p = std::move(queued_.front());
  queued_.pop_front();
  p.run();
  if (p.op) p.op->Complete();
}

void SceneSystem::QueueEndOfFrame(std::function<void()> run) { endOfFrame_.push_back(std::move(run)); }

void SceneSystem::RunEndOfFrame() {
  // The list is moved out first, so a load queued by one of these runs waits for the next call
  // instead of changing the vector being walked.
  auto runs = std::move(endOfFrame_);
  endOfFrame_.clear();
  for (auto& r : runs) r();
}

void SceneSystem::DestroyAll() {
  queued_.clear();
  endOfFrame_.clear();
  // Loaded scenes first, the persistent one last, as on application quit.
  for (SceneData* sd : LoadedScenes()) {
    while (!sd->roots.empty()) Object::DestroyImmediate(sd->roots.back().get());
  }
  if (SceneData* p = Find(persistentHandle_))
    while (!p->roots.empty()) Object::DestroyImmediate(p->roots.back().get());
  // persistentHandle_ may keep its old value: handles go on counting, so Persistent finds nothing
  // and creates a new record.
  scenes_.clear();
  activeHandle = 0;
}

}  // namespace engine
