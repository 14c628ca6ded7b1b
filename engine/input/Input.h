#pragma once
// The game's view of the player's input, sampled once per frame (see InputSystem): keys, the mouse,
// touches, and the phone's motion (acceleration and gyroscope attitude). Reads return the state of
// the current frame, so GetKeyDown/GetKeyUp and a touch's Began/Ended hold for exactly one frame.
// With no app running every read gives the resting state (nothing pressed, phone lying flat).
// The first read installs the input system in the running app; App start-up code may call Install.
#include <string_view>

#include "engine/core/Quaternion.h"
#include "engine/core/Vector2.h"
#include "engine/core/Vector3.h"
#include "engine/input/KeyCode.h"
#include "engine/input/MotionSource.h"
#include "engine/input/ScriptedInput.h"
#include "engine/input/Touch.h"

namespace engine {

class Input {
 public:
  /// Installs the input system in the running app (once).
  static void Install();

  /// The phone's acceleration in g, device axes (x screen right, y screen top, z out of the
  /// screen), along gravity: lying flat face up reads about (0, 0, -1).
  static Vector3 acceleration();
  /// The gyroscope's attitude (device axes to a level frame; identity when lying flat), or
  /// identity while the gyroscope is disabled.
  static Quaternion gyroAttitude();
  static bool gyroEnabled();
  /// Switches the gyroscope on or off (off by default: it costs battery).
  static void SetGyroEnabled(bool on);

  /// Fingers on the screen this frame (including those that lifted this frame). On desktop the
  /// mouse's left button is touch 0 unless a real touch is down.
  static int touchCount();
  /// Touch `index` (0 = the earliest down).
  static Touch GetTouch(int index);
  static bool multiTouchEnabled();
  /// Off: only the first finger is reported.
  static void SetMultiTouchEnabled(bool on);

  /// Held this frame.
  static bool GetKey(KeyCode key);
  /// Pressed this frame.
  static bool GetKeyDown(KeyCode key);
  /// Released this frame.
  static bool GetKeyUp(KeyCode key);

  /// The pointer in pixels, origin bottom-left (z is 0).
  static Vector3 mousePosition();
  /// Mouse button `button` (0 left, 1 right, 2 middle) held this frame.
  static bool GetMouseButton(int button);
  static bool GetMouseButtonDown(int button);
  static bool GetMouseButtonUp(int button);

  /// Forces where acceleration and attitude come from (Auto by default); see MotionSource.
  /// Called before the app runs (command-line parsing), it applies to the app's input once it runs.
  static void SetMotionSource(MotionSource source);
  /// Forces the source named `name` (as on a command line: "auto", "keyboard", ...). Returns
  /// false, changing nothing, for an unknown name.
  static bool SetMotionSource(std::string_view name);
  static MotionSource motionSource();
  /// The source that delivered the current frame's reading.
  static MotionSource activeMotionSource();
  /// Screen size for SDL's window coordinates (see InputSystem::SetScreenSize); like
  /// SetMotionSource, it may be called before the app runs.
  static void SetScreenSize(Vector2 size);

  /// Scripted input for tests and scripted runs (installs the input system).
  static ScriptedInput& Scripted();
};

}  // namespace engine
