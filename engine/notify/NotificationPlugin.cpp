/*
 * Holds the one plugin of the process and hands out objects that forward to it. Open checks the
 * class name and returns a PluginObject, which looks up Current on each call, so it keeps working
 * after SetCurrent swaps the plugin. RequestFrames links a scheduling plugin to the frame loop.
 */
#include "engine/notify/NotificationPlugin.h"

#include "engine/notify/DesktopNotificationPlugin.h"
#include "engine/notify/NotificationSystem.h"

namespace engine {

namespace {
// A static inside a function is built on first use, so callers do not depend on the initialization
// order of globals.
std::unique_ptr<NotificationPlugin>& CurrentSlot() {
  static std::unique_ptr<NotificationPlugin> current;
  return current;
}
// An object of the plugin class: every call goes to the plugin current at that moment.
class PluginObject final : public NotificationPlugin {
 public:
  void SendNotification(const std::string& ticker, const std::string& title, const std::string& message,
                        const std::string& channel, int delaySeconds, int id, int priority) override {
    Current().SendNotification(ticker, title, message, channel, delaySeconds, id, priority);
  }
  void SendRepeatNotification(const std::string& ticker, const std::string& title, const std::string& message,
                              const std::string& channel, int timeOfDay, int id, int priority) override {
    Current().SendRepeatNotification(ticker, title, message, channel, timeOfDay, id, priority);
  }
  void CancelNotification(int id) override { Current().CancelNotification(id); }
  std::string className() const override { return Current().className(); }
};

}  // namespace

std::unique_ptr<NotificationPlugin> NotificationPlugin::Open(const std::string& className) {
  // Asking for the name creates the desktop plugin if none is installed yet.
  std::string current = Current().className();
  if (className != current)
    throw NotificationError("there is no notification plugin class \"" + className + "\" (this platform's is \"" +
                            current + "\"): fix the plugin class name setting");
  return std::make_unique<PluginObject>();
}

NotificationPlugin& NotificationPlugin::Current() {
  auto& slot = CurrentSlot();
  if (!slot) slot = std::make_unique<DesktopNotificationPlugin>();
  return *slot;
}

// Unlike Current, this creates nothing.
NotificationPlugin* NotificationPlugin::Installed() { return CurrentSlot().get(); }

// Destroys the previous plugin, so references obtained earlier from Current or Use become invalid.
void NotificationPlugin::SetCurrent(std::unique_ptr<NotificationPlugin> plugin) { CurrentSlot() = std::move(plugin); }

void NotificationPlugin::RequestFrames() { NotificationSystem::Install(); }

}  // namespace engine
