#pragma once
// Scenes by name: registration of builders, loading and unloading, the active scene and the
// scene events, and look-ups of components across the loaded scenes.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/App.h"
#include "engine/core/AsyncOperation.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneSystem.h"

namespace engine {

class SceneManager {
 public:
  /// Builds a scene's objects; runs while the scene loads, before any creation step.
  using Builder = std::function<void(Scene)>;

  /// Registers (or replaces) the builder of a named scene (process-wide).
  static void Register(const std::string& name, Builder builder);
  /// True when a scene of this name was registered.
  static bool IsRegistered(const std::string& name);
  /// Names of every registered scene, sorted.
  static std::vector<std::string> RegisteredNames();

  /// Loads a scene. Inside a frame the load happens at the frame's end; outside one, at once.
  /// An unknown name logs an error and loads nothing.
  static void LoadScene(const std::string& name, LoadSceneMode mode = LoadSceneMode::Single);
  /// Starts a load that finishes on a later frame; the returned operation reports isDone.
  static std::shared_ptr<AsyncOperation> LoadSceneAsync(const std::string& name,
                                                        LoadSceneMode mode = LoadSceneMode::Single);
  /// Starts an unload that finishes on a later frame; nullptr when there is no such loaded scene
  /// or it is the last one.
  static std::shared_ptr<AsyncOperation> UnloadSceneAsync(const std::string& name);
  static std::shared_ptr<AsyncOperation> UnloadSceneAsync(Scene scene);

  /// The active scene (where new root objects go).
  static Scene GetActiveScene();
  /// Makes a loaded scene active; false when it is not loaded.
  static bool SetActiveScene(Scene scene);
  /// A loaded scene by name (invalid when absent).
  static Scene GetSceneByName(const std::string& name);
  /// Number of loaded scenes (the persistent scene not counted).
  static int sceneCount();
  /// Loaded scene by index in load order.
  static Scene GetSceneAt(int index);

  /// Raised with (previous, new) when the active scene changes.
  static Event<Scene, Scene>& activeSceneChanged();
  /// Raised after a scene finished loading, with its mode.
  static Event<Scene, LoadSceneMode>& sceneLoaded();
  /// Raised after a scene was unloaded (its objects are gone; the handle is no longer valid).
  static Event<Scene>& sceneUnloaded();

  /// First component of type T on an active object in the loaded scenes (persistent scene included).
  template <class T>
  static T* FindObjectOfType(bool includeInactive = false) {
    for (SceneData* sd : App::Require().scenes().AllScenes())
      for (auto& r : sd->roots)
        if (auto* t = r->template GetComponentInChildren<T>(includeInactive)) return t;
    return nullptr;
  }
  /// Every component of type T (or implementing interface T) in the loaded scenes.
  template <class T>
  static std::vector<T*> FindObjectsOfType(bool includeInactive = false) {
    std::vector<T*> out;
    for (SceneData* sd : App::Require().scenes().AllScenes())
      for (auto& r : sd->roots) {
        auto part = r->template GetComponentsInChildren<T>(includeInactive);
        out.insert(out.end(), part.begin(), part.end());
      }
    return out;
  }
  /// First component implementing interface I (any class; found by dynamic_cast).
  template <class I>
  static I* FindObjectOfInterface(bool includeInactive = false) {
    auto all = FindObjectsOfType<Component>(includeInactive);
    for (Component* c : all)
      if (auto* i = dynamic_cast<I*>(c)) return i;
    return nullptr;
  }
  /// Every component implementing interface I.
  template <class I>
  static std::vector<I*> FindObjectsOfInterface(bool includeInactive = false) {
    std::vector<I*> out;
    for (Component* c : FindObjectsOfType<Component>(includeInactive))
      if (auto* i = dynamic_cast<I*>(c)) out.push_back(i);
    return out;
  }

  // Used by the scene system.
  static const Builder* FindBuilder(const std::string& name);
};

}  // namespace engine
