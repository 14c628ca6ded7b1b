#pragma once
// Scene bookkeeping of one App: the loaded scenes, their root objects and queued operations.
// Game code uses the SceneManager facade; this is its state.
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/AsyncOperation.h"
#include "engine/core/Scene.h"

namespace engine {

class GameObject;

struct SceneData {
  int handle = 0;
  std::string name;
  std::vector<std::unique_ptr<GameObject>> roots;
  bool loaded = false;
  bool persistent = false;
};

class SceneSystem {
 public:
  SceneSystem();
  ~SceneSystem();

  SceneData* Find(int handle);
  SceneData* FindByName(const std::string& name);
  /// Loaded, non-persistent scenes in load order.
  std::vector<SceneData*> LoadedScenes();
  /// Every scene that holds objects (loaded scenes plus the persistent one).
  std::vector<SceneData*> AllScenes();
  /// Scene that receives new root objects: the one being built, else the active one.
  SceneData& TargetForNewRoots();
  SceneData& Persistent();

  int activeHandle = 0;

  /// Loads at once (runs the builder now).
  void LoadNow(const std::string& name, LoadSceneMode mode);
  /// Unloads at once.
  void UnloadNow(int handle);
  /// Queues an operation for a later frame.
  void Queue(std::function<void()> run, std::shared_ptr<AsyncOperation> op);
  /// Runs the oldest queued operation (called once per frame).
  void RunQueued();
  /// Loads requested with LoadScene during a frame wait for the frame's end.
  void QueueEndOfFrame(std::function<void()> run);
  void RunEndOfFrame();
  /// Destroys every scene (app shutdown).
  void DestroyAll();

 private:
  SceneData& Create(const std::string& name);
  void Erase(int handle);
  std::vector<std::unique_ptr<SceneData>> scenes_;
  struct Pending {
    std::function<void()> run;
    std::shared_ptr<AsyncOperation> op;
  };
  std::deque<Pending> queued_;
  std::vector<std::function<void()>> endOfFrame_;
  int buildingHandle_ = 0;  // scene whose builder is running
  int nextHandle_ = 1;
  int persistentHandle_ = 0;
};

}  // namespace engine
