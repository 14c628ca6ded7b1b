#pragma once
// Cover, act, uncover for screens that rebuild their view without changing scene.
//
//   StartCoroutine(FadeController::Instance()->FadeActionRoutine([this] { Rebuild(); }));
#include <functional>

#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "vantic/core/SingletonComponent.h"

namespace engine {
class Canvas;
}

class FadeController final : public Vantic::SingletonComponent<FadeController> {
 public:
  /// Switches the fade canvas on, covers the screen, runs `action` (when set), then uncovers the
  /// screen and switches the canvas off. Ends when the screen is visible again.
  engine::Routine FadeActionRoutine(std::function<void()> action);
  /// Uncovers the screen and switches the fade canvas off.
  engine::Routine FadeOut();

  // Scene data.
  engine::Ref<engine::Canvas> fadeCanvas;  // the canvas of the fade image
};
