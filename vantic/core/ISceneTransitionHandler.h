#pragma once
// The scene history: forward moves, going back, sub-scenes and replacing the whole stack.
#include <any>
#include <string>
#include <vector>

#include "engine/core/Scene.h"
#include "vantic/core/IScene.h"

namespace Vantic {

class ISceneTransitionHandler {
 public:
  virtual ~ISceneTransitionHandler() = default;
  /// The registered screen (may be null).
  virtual IScene* CurrentScene() const = 0;
  /// Name of the previous record, or "".
  virtual std::string prevSceneName() const = 0;
  /// A copy of the current record's sub-scene names.
  virtual std::vector<std::string> subSceneNames() const = 0;
  /// A screen registers itself; it receives the waiting arguments.
  virtual void Register(IScene* scene) = 0;
  /// Moves forward to `next` from the current screen.
  virtual void NextScene(const std::string& next, engine::LoadSceneMode mode) = 0;
  virtual void NextScene(IScene* now, const std::string& next, engine::LoadSceneMode mode) = 0;
  /// Back one screen (empty name) or back to the named earlier screen.
  virtual void PrevScene(const std::string& prevSceneName) = 0;
  virtual void PrevScene(IScene* scene, const std::string& prevSceneName) = 0;
  /// Forgets the history and loads `sceneName` with `prevSceneNames` as its history.
  virtual void ReplaceScene(const std::string& sceneName, const std::vector<std::string>& prevSceneNames) = 0;
  /// Opens an additive scene over the current screen (once).
  virtual void AddSubScene(const std::string& sceneName, std::any args) = 0;
  /// Closes a sub-scene of the current screen.
  virtual void RemoveSubScene(const std::string& sceneName) = 0;
  /// Pushes a history record without loading.
  virtual void RegisterSceneChain(const std::string& nextSceneName, engine::LoadSceneMode mode) = 0;
  virtual void RegisterSceneChain(IScene* scene, const std::string& nextSceneName, engine::LoadSceneMode mode) = 0;
  /// Forgets the history.
  virtual void ResetSceneChain() = 0;
  /// True when an earlier record has this name.
  virtual bool HasPrev(const std::string& prevSceneName) const = 0;
  /// Loads a scene additively in place of the current record, keeping older history.
  virtual void FirstLoad(const std::string& sceneName, std::any args) = 0;
  /// Drops the history and the waiting arguments.
  virtual void Dispose() = 0;
};

}  // namespace Vantic
