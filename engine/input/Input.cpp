/*
 * Forwards each static call to the running app's InputSystem, which Sys looks up anew every time.
 * Without an app, reads return resting values, the motion source and screen size are kept for
 * later, and the gyroscope and multi-touch switches do nothing. Install and Scripted bypass Sys
 * and need an app.
 */
#include "engine/input/Input.h"

#include <optional>

#include "engine/core/App.h"
#include "engine/input/InputSystem.h"

namespace engine {

namespace {
// Choices made before an app runs (from a command line), applied when its input system appears.
std::optional<MotionSource> g_pendingSource;
// Empty means nothing was chosen, which differs from an explicit choice of Auto. A second call
// before the app runs replaces the first.
std::optional<Vector2> g_pendingScreen;

// The running app's input system, installed on first use; nullptr without an app.
InputSystem* Sys() {
  if (!App::Current()) return nullptr;
  InputSystem& s = InputSystem::Require();
  // Applied before the caller gets the system, so a setter that triggered this lookup still has
  // the last word. The resets below keep an old choice from overriding later ones.
  if (g_pendingSource) s.SetMotionSource(*g_pendingSource);
  if (g_pendingScreen) s.SetScreenSize(*g_pendingScreen);
  g_pendingSource.reset();
  g_pendingScreen.reset();
  return &s;
}
}  // namespace

// Does not apply the pending choices; they wait for the next call that goes through Sys.
void Input::Install() { InputSystem::Require(); }

Vector3 Input::acceleration() {
  InputSystem* s = Sys();
  return s ? s->acceleration() : Vector3{0, 0, -1};
}
Quaternion Input::gyroAttitude() {
  InputSystem* s = Sys();
  return s ? s->gyroAttitude() : Quaternion::identity();
}
bool Input::gyroEnabled() {
  InputSystem* s = Sys();
  return s && s->gyroEnabled();
}
void Input::SetGyroEnabled(bool on) {
  if (InputSystem* s = Sys()) s->SetGyroEnabled(on);
}

int Input::touchCount() {
  InputSystem* s = Sys();
  return s ? s->touchCount() : 0;
}
Touch Input::GetTouch(int index) {
  InputSystem* s = Sys();
  return s ? s->GetTouch(index) : Touch{};
}
bool Input::multiTouchEnabled() {
  InputSystem* s = Sys();
  // True without an app, unlike the other switches.
  return !s || s->multiTouchEnabled();
}
void Input::SetMultiTouchEnabled(bool on) {
  if (InputSystem* s = Sys()) s->SetMultiTouchEnabled(on);
}

bool Input::GetKey(KeyCode key) {
  InputSystem* s = Sys();
  return s && s->GetKey(key);
}
bool Input::GetKeyDown(KeyCode key) {
  InputSystem* s = Sys();
  return s && s->GetKeyDown(key);
}
bool Input::GetKeyUp(KeyCode key) {
  InputSystem* s = Sys();
  return s && s->GetKeyUp(key);
}

Vector3 Input::mousePosition() {
  InputSystem* s = Sys();
  return s ? s->mousePosition() : Vector3{};
}
bool Input::GetMouseButton(int button) {
  InputSystem* s = Sys();
  return s && s->GetMouseButton(button);
}
bool Input::GetMouseButtonDown(int button) {
  InputSystem* s = Sys();
  return s && s->GetMouseButtonDown(button);
}
bool Input::GetMouseButtonUp(int button) {
  InputSystem* s = Sys();
  return s && s->GetMouseButtonUp(button);
}

void Input::SetMotionSource(MotionSource source) {
  if (InputSystem* s = Sys()) s->SetMotionSource(source);
  else g_pendingSource = source;
}
bool Input::SetMotionSource(std::string_view name) {
  auto source = ParseMotionSource(name);
  // Leaves both the running system and any pending choice as they were.
  if (!source) return false;
  SetMotionSource(*source);
  return true;
}
MotionSource Input::motionSource() {
  InputSystem* s = Sys();
  return s ? s->motionSource() : MotionSource::Auto;
}
MotionSource Input::activeMotionSource() {
  InputSystem* s = Sys();
  // Keyboard is also what InputSystem::Resolve ends on when nothing else is available or in use.
  return s ? s->activeMotionSource() : MotionSource::Keyboard;
}
void Input::SetScreenSize(Vector2 size) {
  if (InputSystem* s = Sys()) s->SetScreenSize(size);
  else g_pendingScreen = size;
}

ScriptedInput& Input::Scripted() { return InputSystem::Require().scripted(); }

}  // namespace engine
