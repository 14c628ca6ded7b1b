#pragma once
// One device notification as the game hands it to the notification plugin.
#include <string>

namespace engine {

struct Notification {
  /// Short text for the status bar (older devices show it as the notification arrives).
  std::string ticker;
  std::string title;
  std::string message;
  /// The notification channel it belongs to.
  std::string channel;
  /// Names the notification: a later one with the same id replaces it, Cancel removes it.
  int id = 0;
  /// Importance; negative is quiet, 0 normal, 2 and above urgent.
  int priority = 0;
};

}  // namespace engine
