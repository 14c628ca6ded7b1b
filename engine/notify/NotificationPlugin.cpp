#include "engine/notify/NotificationPlugin.h"

#include "engine/notify/DesktopNotificationPlugin.h"
#include "engine/notify/NotificationSystem.h"

namespace engine {

namespace {
std::unique_ptr<NotificationPlugin>& CurrentSlot() {
  static std::unique_ptr<NotificationPlugin> current;
  return current;
}
}  // namespace

NotificationPlugin& NotificationPlugin::Current() {
  auto& slot = CurrentSlot();
  if (!slot) slot = std::make_unique<DesktopNotificationPlugin>();
  return *slot;
}

NotificationPlugin* NotificationPlugin::Installed() { return CurrentSlot().get(); }

void NotificationPlugin::SetCurrent(std::unique_ptr<NotificationPlugin> plugin) { CurrentSlot() = std::move(plugin); }

void NotificationPlugin::RequestFrames() { NotificationSystem::Install(); }

}  // namespace engine
