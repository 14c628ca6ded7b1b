#pragma once
// Who the engine works for: the names it shows (window and notification titles), sends (the user
// agent of web requests) and files under (the per-user data and cache folders). The engine knows
// no product of its own; the game sets these through AppOptions::identity (or Use, for what runs
// before its App exists).
#include <string>

namespace engine {

struct AppIdentity {
  /// Window title and the application name of desktop notifications.
  std::string productName = "Engine";
  /// Folder name of the per-user data (SDL pref path) and of the desktop cache folder.
  std::string dataFolderName = "engine";
  /// User-Agent header of every web request.
  std::string userAgent = "engine";
  /// Title of a notification that gives none of its own (nor a ticker text).
  std::string notificationTitle = "Engine";

  /// The identity in use (the defaults above until Use is called). Main thread.
  static const AppIdentity& Current();
  /// Makes `identity` the one in use for the rest of the process (or until called again).
  static void Use(AppIdentity identity);
};

}  // namespace engine
