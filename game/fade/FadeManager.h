#pragma once
// Drives the full-screen fade: the fade image's material property "_FadeSize" is moved frame by
// frame by the running effect (FadeIn covers, FadeOut uncovers). Lives in the system scene.
//
//   FadeManager::Instance()->OnStart(std::make_shared<Fade::FadeIn>());
//   co_await engine::WaitWhile(FadeManager::IsFading);
#include <memory>

#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "game/fade/FadeInfo.h"
#include "game/fade/IFade.h"
#include "vantic/core/SingletonComponent.h"

namespace engine {
class Image;
}

namespace Fade {

class FadeManager final : public Vantic::SingletonComponent<FadeManager> {
 public:
  using FadeInfo = Fade::FadeInfo;

  /// Starts `fade` on the fade image (an effect still running is replaced, never doubled).
  void OnStart(std::shared_ptr<IFade> fade);
  /// True from the start of an effect until it has ended.
  bool IsActive() const { return isActive_; }
  /// The running (or last) effect's state.
  const std::shared_ptr<FadeInfo>& fadeInfo() const { return fadeInfo_; }

  /// True while a fade manager exists and runs an effect.
  static bool IsFading() {
    FadeManager* m = Instance();
    return m && m->IsActive();
  }

  // Scene data.
  engine::Ref<engine::Image> fadeImg;  // the full-screen image whose material carries "_FadeSize"

 private:
  engine::Routine OnUpdate();

  engine::MaterialPtr material_;
  std::shared_ptr<FadeInfo> fadeInfo_;
  std::shared_ptr<IFade> iFade_;
  engine::RoutineHandle driving_;
  bool isActive_ = false;
};

}  // namespace Fade
