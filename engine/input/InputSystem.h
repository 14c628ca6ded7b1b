#pragma once
// The per-frame input sampler behind engine::Input. It listens to the platform's SDL events (and
// to scripted input), and once per frame, right after the event pump, turns what arrived into the
// frame's state: held keys and buttons with their one-frame Down and Up, the touches with their
// phases, the pointer, and the acceleration and attitude of the chosen motion provider.
//
// A press and release that arrive within one frame are not lost: Down shows in that frame and Up
// in the next (a touch: Began, then Ended).
#include <SDL.h>

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/EngineSystem.h"
#include "engine/core/Quaternion.h"
#include "engine/core/Vector2.h"
#include "engine/core/Vector3.h"
#include "engine/input/KeyCode.h"
#include "engine/input/MotionProvider.h"
#include "engine/input/MotionSource.h"
#include "engine/input/Touch.h"

namespace engine {

class App;
class ControllerMotionProvider;
class KeyboardTiltProvider;
class MouseTiltProvider;
class ScriptedInput;
class SensorMotionProvider;

/// One input happening, from SDL or from a script, queued for the next sampling.
struct RawInput {
  enum class Kind {
    KeyDown, KeyUp, ButtonDown, ButtonUp, MouseMove, TouchDown, TouchMove, TouchUp, TouchCancel,
    ReleaseAll  // focus lost or app sent to the background: every key, button and finger lets go
  };
  Kind kind = Kind::KeyDown;
  KeyCode key = KeyCode::None;
  int button = 0;
  uint64_t touch = 0;        // identity of the finger at its source
  Vector2 position;          // pixels, origin bottom-left
  bool fromTouch = false;    // a mouse event SDL made out of a touch (not turned into touch 0 again)
};

class InputSystem final : public EngineSystem {
 public:
  static constexpr int kMouseButtons = 5;
  /// Touch identity of the mouse's left button acting as a finger.
  static constexpr uint64_t kMouseTouch = ~0ull;

  InputSystem();
  ~InputSystem() override;
  InputSystem(const InputSystem&) = delete;
  InputSystem& operator=(const InputSystem&) = delete;

  /// The input system of the running app, installed on first use.
  static InputSystem& Require();
  /// The input system of the running app, or nullptr when none runs or none is installed.
  static InputSystem* Find();

  void OnBeginFrame() override;
  /// After the event pump (PlatformEvents, -100), before everything that reads input.
  int Order() const override { return -90; }

  /// Queues one happening for the next sampling.
  void Queue(const RawInput& input) { pending_.push_back(input); }
  /// Turns an SDL event into queued input (and device notices for the motion providers).
  void HandleEvent(const SDL_Event& e);

  bool GetKey(KeyCode key) const { return KeyState(key).held; }
  bool GetKeyDown(KeyCode key) const { return KeyState(key).down; }
  bool GetKeyUp(KeyCode key) const { return KeyState(key).up; }
  bool GetMouseButton(int b) const { return ValidButton(b) && buttons_[b].held; }
  bool GetMouseButtonDown(int b) const { return ValidButton(b) && buttons_[b].down; }
  bool GetMouseButtonUp(int b) const { return ValidButton(b) && buttons_[b].up; }
  Vector3 mousePosition() const { return {mouse_.x, mouse_.y, 0}; }
  /// Where the pointer was when button `b` was last pressed.
  Vector2 mousePressPosition(int b) const { return ValidButton(b) ? pressAt_[b] : Vector2{}; }

  int touchCount() const { return static_cast<int>(touches_.size()); }
  /// Touch `i` of this frame (0 = the earliest down); a default touch when out of range.
  Touch GetTouch(int i) const;
  bool multiTouchEnabled() const { return multiTouch_; }
  /// Off: only one finger is reported (the first down); fingers added meanwhile are ignored until
  /// they lift. Switching off while several are down keeps the earliest.
  void SetMultiTouchEnabled(bool on);

  Vector3 acceleration() const { return reading_.acceleration; }
  /// Identity while the gyroscope is disabled.
  Quaternion gyroAttitude() const { return gyroEnabled_ ? reading_.attitude : Quaternion::identity(); }
  bool gyroEnabled() const { return gyroEnabled_; }
  void SetGyroEnabled(bool on) { gyroEnabled_ = on; }

  /// The requested motion source (Auto unless forced).
  MotionSource motionSource() const { return requested_; }
  /// Forces a motion source; a forced source whose device is missing falls back to Auto's choice
  /// with one warning.
  void SetMotionSource(MotionSource source);
  /// The source that delivered this frame's reading.
  MotionSource activeMotionSource() const { return active_; }

  /// Screen size used to turn SDL's window coordinates into bottom-left pixels. When never set,
  /// the size of the event's window is used, else 1334 × 750.
  void SetScreenSize(Vector2 size) { screenSize_ = size; }

  ScriptedInput& scripted() { return *scripted_; }

 private:
  struct Button {
    bool held = false, down = false, up = false;
  };
  struct Tracked {
    uint64_t key = 0;
    int fingerId = 0;
    Vector2 position, previous;
    bool began = false, ended = false, canceled = false;
  };
  static bool ValidButton(int b) { return b >= 0 && b < kMouseButtons; }
  const Button& KeyState(KeyCode k) const {
    static const Button none;
    auto i = static_cast<size_t>(k);
    return i < keys_.size() ? keys_[i] : none;
  }
  /// Applies `in` now, or defers it (with everything after it for the same key, button or finger)
  /// to the next frame when it would undo a change made in this frame.
  void Process(const RawInput& in);
  /// Applies `in`; false when it must wait for the next frame.
  bool Apply(const RawInput& in);
  bool ApplyTouchDown(const RawInput& in);
  bool ApplyTouchEnd(const RawInput& in);
  Tracked* FindTouch(uint64_t key);
  bool RealTouchActive() const;
  void ReleaseAll();
  Vector2 ToScreen(uint32_t windowId, float x, float y, bool normalised) const;
  MotionProvider& Resolve();

  App* app_ = nullptr;
  int listener_ = 0;
  std::vector<RawInput> pending_;
  std::vector<RawInput> deferred_;  // waits for the next frame (a release of this frame's press)
  std::vector<uint64_t> blocked_;   // targets with deferred input in the batch being applied
  std::array<Button, static_cast<size_t>(KeyCode::Count)> keys_{};
  std::array<Button, kMouseButtons> buttons_{};
  std::array<Vector2, kMouseButtons> pressAt_{};
  Vector2 mouse_;
  std::vector<Tracked> touches_;
  std::vector<uint64_t> ignored_;  // fingers down while multi-touch was off
  bool multiTouch_ = true;
  bool gyroEnabled_ = false;
  MotionSource requested_ = MotionSource::Auto;
  MotionSource active_ = MotionSource::Keyboard;
  bool warnedFallback_ = false;
  Vector2 screenSize_;
  MotionReading reading_;
  std::unique_ptr<SensorMotionProvider> sensor_;
  std::unique_ptr<ControllerMotionProvider> controller_;
  std::unique_ptr<KeyboardTiltProvider> keyboard_;
  std::unique_ptr<MouseTiltProvider> mouseTilt_;
  std::unique_ptr<ScriptedInput> scripted_;
};

}  // namespace engine
