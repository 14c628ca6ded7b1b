#pragma once
// Keeps a dialog canvas switched off while none of its dialogs is on screen: hidden dialogs draw
// nothing, yet an enabled canvas is laid out every frame, which during play costs more than the
// sand's physics. The canvas comes back the frame a dialog starts to show.
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {
class Canvas;
}
namespace Vantic::Dialog {
class BaseDialog;
}

class DialogCanvasSwitch : public engine::Behaviour {
 public:
  void LateUpdate() override;

  // Scene data.
  engine::Ref<engine::Canvas> canvas;
  std::vector<engine::Ref<Vantic::Dialog::BaseDialog>> dialogs;
};
