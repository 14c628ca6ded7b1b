#pragma once
// The one scene history handler: a component on its own surviving object "SceneTransitioner".
#include <any>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/InterfaceRef.h"
#include "engine/core/Routine.h"
#include "vantic/core/ISceneTransitionHandler.h"
#include "vantic/core/SceneChain.h"

namespace Vantic {

class SceneTransitioner final : public engine::Behaviour, public ISceneTransitionHandler {
 public:
  /// The handler, created (with its surviving object) on first use.
  static SceneTransitioner* GetHandler();

  void Awake() override;
  void OnDestroy() override;

  /// The registered screen; null once its component is gone.
  IScene* CurrentScene() const override;
  std::string prevSceneName() const override;
  std::vector<std::string> subSceneNames() const override;
  void Register(IScene* scene) override;
  void NextScene(const std::string& next, engine::LoadSceneMode mode) override;
  void NextScene(IScene* now, const std::string& next, engine::LoadSceneMode mode) override;
  void PrevScene(const std::string& prevSceneName) override;
  void PrevScene(IScene* scene, const std::string& prevSceneName) override;
  void ReplaceScene(const std::string& sceneName, const std::vector<std::string>& prevSceneNames) override;
  void AddSubScene(const std::string& sceneName, std::any args) override;
  void RemoveSubScene(const std::string& sceneName) override;
  void RegisterSceneChain(const std::string& nextSceneName, engine::LoadSceneMode mode) override;
  void RegisterSceneChain(IScene* scene, const std::string& nextSceneName, engine::LoadSceneMode mode) override;
  void ResetSceneChain() override;
  bool HasPrev(const std::string& prevSceneName) const override;
  void FirstLoad(const std::string& sceneName, std::any args) override;
  void Dispose() override;

  /// Replaces the whole history by one record and loads the scene in single mode.
  void SpecialLoad(const std::string& sceneName, std::any args);
  /// Loads a scene outside the history guard.
  void LoadScene(const std::string& sceneName, engine::LoadSceneMode mode, std::any args);
  /// Unloads scenes by name.
  void UnLoadScene(const std::vector<std::string>& sceneNames);

  /// The newest history record.
  const std::shared_ptr<SceneChain>& chainData() const { return chainData_; }
  bool isSceneLoading() const { return isSceneLoading_; }

 private:
  void SceneLoaded(engine::Scene scene, engine::LoadSceneMode mode);
  /// Continues through the scene's fader, if it has one.
  void ThroughFader(IScene* scene, std::function<void()> next);
  /// Takes the scene's args (leaving it empty).
  std::any TakeArgs(IScene* scene);
  std::vector<std::string> CurrentRecordScenes() const;
  engine::Routine LoadRoutine(std::string sceneName, engine::LoadSceneMode mode);
  engine::Routine UnloadRoutine(std::vector<std::string> sceneNames);

  std::shared_ptr<SceneChain> chainData_ = std::make_shared<SceneChain>();
  engine::InterfaceRef<IScene> currentScene_;  // reads null once the screen's component is gone
  bool isSceneLoading_ = false;
  std::any args_;
  int loadedListener_ = 0;
};

}  // namespace Vantic
