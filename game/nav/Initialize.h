#pragma once
// Start-up of the application: brings in the system scene "Initialize" beside the first scene.
class Initialize {
 public:
  /// Name of the system scene that holds the managers living for the whole run.
  static constexpr const char* InitializeSceneName = "Initialize";

  /// Called once when the application starts: switches multi-touch off and loads the system
  /// scene additively, unless it is already loaded or its managers already survive from an
  /// earlier load. The first scene stays the active one.
  static void RuntimeInitializeApplication();
  /// True when the system scene is loaded or its managers live on in the surviving objects.
  static bool IsSystemSceneLoaded();
};
