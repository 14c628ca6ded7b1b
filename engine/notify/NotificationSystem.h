#pragma once
// Gives the current notification plugin its per-frame turn (the desktop plugin delivers what
// has come due). Installed by the plugin when it schedules something.
#include "engine/core/EngineSystem.h"

namespace engine {

class NotificationSystem final : public EngineSystem {
 public:
  /// Installs the system in the running app (once); no-op without an app.
  static void Install();

  void OnEndFrame() override;
};

}  // namespace engine
