#pragma once
// Base of a screen's scene component: registers the screen with the scene history when it starts
// and routes the back key to OnAndroidBackKey.
#include <any>
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/InterfaceRef.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/Scene.h"
#include "vantic/core/IScene.h"
#include "vantic/core/ISceneTransitionHandler.h"

namespace Vantic {

class IFade;
class ISystemSceneLoader;

class SceneBase : public engine::Behaviour, public IScene {
 public:
  std::any& args() override { return args_; }
  void SetArgs(std::any value) override { args_ = std::move(value); }
  bool IsReplace() const override { return isReplace_; }
  /// The component named by `fader` when it implements IFade, else null.
  IFade* Fader() const override;
  std::string GetSceneName() const override { return scene.name(); }

  /// Creation step: takes the history handler and asks the system loader (if any) to start.
  void Awake() override;
  /// Starts the registration routine.
  void Start() override;
  /// Per-frame step: the back key goes to OnAndroidBackKey.
  void Update() override;
  /// What the back key does on this screen (nothing by default).
  virtual void OnAndroidBackKey() {}

  // Scene data.
  engine::Ref<engine::Component> fader;         // optional; must implement IFade
  engine::Ref<engine::Component> systemLoader;  // optional; must implement ISystemSceneLoader

 protected:
  /// Waits for the system loader, records the active scene and registers with the history.
  virtual engine::Routine StartRoutine();

  std::any args_;
  bool isReplace_ = false;
  engine::Scene scene;
  /// The scene history handler; a handle, since routines read it after they resume and the
  /// handler (a component on its own object) can be destroyed meanwhile.
  engine::InterfaceRef<ISceneTransitionHandler> routesHandler;

 private:
  ISystemSceneLoader* Loader() const;
};

}  // namespace Vantic
