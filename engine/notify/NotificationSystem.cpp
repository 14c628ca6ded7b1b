/*
 * Links the frame loop to the notification plugin: once installed in an app, it looks up the
 * installed plugin at each frame's end and runs its OnFrame guarded.
 */
#include "engine/notify/NotificationSystem.h"

#include "engine/core/App.h"
#include "engine/core/Lifecycle.h"
#include "engine/notify/NotificationPlugin.h"

namespace engine {

void NotificationSystem::Install() {
  if (App* app = App::Current()) app->GetOrAddSystem<NotificationSystem>();
}

void NotificationSystem::OnEndFrame() {
  if (NotificationPlugin* plugin = NotificationPlugin::Installed())
    RunGuarded("notification plugin", [plugin] { plugin->OnFrame(); });
}

}  // namespace engine
