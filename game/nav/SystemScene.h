#pragma once
// The system scene "Initialize": the managers that live for the whole run, each on a root
// object that survives every later scene load.
//
//   SceneController + SceneChanger       (object "SceneController")
//   FadeManager + FadeController          (object "FadeManager", with the fade canvas below it)
//   SoundManager + VolumeSetting          (object "SoundManager": the stored volumes applied)
//   managers added with AddManager        (the server access manager, the advertiser, ...)
#include <functional>
#include <string>

namespace engine {
class GameObject;
}

class SystemScene {
 public:
  /// Sorting order of the fade canvas: over every other canvas.
  static constexpr int FADE_SORTING = 30000;

  using ManagerBuilder = std::function<void(engine::GameObject& root)>;

  /// Registers the builder of "Initialize".
  static void Register();
  /// Adds a persistent manager to the system scene: a root object named `name` marked to
  /// survive loads, filled by `builder` (add the manager's components there). The server access
  /// manager and the advertiser join this way. A second call with the same name replaces the
  /// builder. Call before the system scene loads.
  static void AddManager(const std::string& name, ManagerBuilder builder);
  /// Forgets the added managers (tests).
  static void ClearManagers();
};
