/*
 * Turns SDL events into per-frame key, mouse, touch and motion state. HandleEvent only queues
 * RawInput; OnBeginFrame clears the last frame's edges, applies the waiting input in order through
 * Process and Apply, then samples motion from the source Resolve picks. Down and up of one key,
 * button or touch do not share a frame: Apply refuses the second, and Process defers it to the
 * next frame with later input for the same target.
 */
#include "engine/input/InputSystem.h"

#include <SDL.h>

#include <algorithm>

#include "engine/core/App.h"
#include "engine/core/Debug.h"
#include "engine/core/Time.h"
#include "engine/input/ControllerMotionProvider.h"
#include "engine/input/KeyboardTiltProvider.h"
#include "engine/input/MouseTiltProvider.h"
#include "engine/input/ScriptedInput.h"
#include "engine/input/SensorMotionProvider.h"
#include "engine/platform/PlatformEvents.h"

namespace engine {

namespace {

// The system constructed last. It may belong to an app that is no longer current, so Find compares
// app_ before using it.
InputSystem* g_current = nullptr;

// Used when no screen size was set and the window cannot supply one.
constexpr Vector2 kDefaultScreen{1334, 750};

// The thing an input acts on, for keeping later input of the same thing behind a deferred one.
uint64_t TargetOf(const RawInput& in) {
  using K = RawInput::Kind;
  // The top two bits hold the kind: 1 for keys, 2 for buttons, 3 for the mouse's touch, 0 for
  // fingers, whose own top bits are cleared to fit. Key 5 and button 5 therefore do not block each
  // other. A result of 0 means no target.
  switch (in.kind) {
    case K::KeyDown:
    case K::KeyUp: return (1ull << 62) | static_cast<uint64_t>(in.key);
    case K::ButtonDown:
    case K::ButtonUp: return (2ull << 62) | static_cast<uint64_t>(in.button);
    case K::TouchDown:
    case K::TouchMove:
    case K::TouchUp:
    case K::TouchCancel: return in.touch == InputSystem::kMouseTouch ? (3ull << 62) : (in.touch & ~(3ull << 62));
    default: return 0;  // pointer moves and releases of everything are never held back as a whole
  }
}

int ButtonFromSdl(Uint8 b) {
  switch (b) {
    case SDL_BUTTON_LEFT: return 0;
    case SDL_BUTTON_RIGHT: return 1;
    case SDL_BUTTON_MIDDLE: return 2;
    case SDL_BUTTON_X1: return 3;
    case SDL_BUTTON_X2: return 4;
    default: return -1;
  }
}

}  // namespace

InputSystem::InputSystem()
    : sensor_(std::make_unique<SensorMotionProvider>()),
      controller_(std::make_unique<ControllerMotionProvider>()),
      keyboard_(std::make_unique<KeyboardTiltProvider>()),
      mouseTilt_(std::make_unique<MouseTiltProvider>()),
      scripted_(std::make_unique<ScriptedInput>(*this)) {
  app_ = App::Current();
  g_current = this;
  listener_ = PlatformEvents::Events().Add([this](const SDL_Event& e) { HandleEvent(e); });
}

InputSystem::~InputSystem() {
  // The listener captures this, so it has to be removed before the object is gone.
  PlatformEvents::Events().Remove(listener_);
  // A newer system may have taken the pointer over; leave that one in place.
  if (g_current == this) g_current = nullptr;
}

InputSystem* InputSystem::Find() {
  App* app = App::Current();
  if (!app) return nullptr;
  if (g_current && g_current->app_ == app) return g_current;
  return app->GetSystem<InputSystem>();
}

InputSystem& InputSystem::Require() {
  if (InputSystem* s = Find()) return *s;
  return App::Require().GetOrAddSystem<InputSystem>();
}

// Converts SDL's top-left origin to bottom-left pixels. The size comes from SetScreenSize if
// positive, else from the window, else the default. At 1334 x 750, a mouse y of 100 becomes 650,
// and a normalised finger at (0.5, 0.2) becomes (667, 600).
Vector2 InputSystem::ToScreen(uint32_t windowId, float x, float y, bool normalised) const {
  Vector2 size = screenSize_;
  if (size.x <= 0 || size.y <= 0) {
    size = kDefaultScreen;
    if (SDL_WasInit(SDL_INIT_VIDEO) != 0) {
      if (SDL_Window* w = SDL_GetWindowFromID(windowId)) {
        int ww = 0, wh = 0;
        SDL_GetWindowSize(w, &ww, &wh);
        if (ww > 0 && wh > 0) size = {static_cast<float>(ww), static_cast<float>(wh)};
      }
    }
  }
  if (normalised) return {x * size.x, (1.0f - y) * size.y};
  return {x, size.y - y};
}

void InputSystem::HandleEvent(const SDL_Event& e) {
  using K = RawInput::Kind;
  switch (e.type) {
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
      if (e.key.repeat) break;  // held keys repeat; the game sees one press
      KeyCode k = KeyCodeFromSdl(e.key.keysym.sym);
      if (k == KeyCode::None) break;
      RawInput in;
      in.kind = e.type == SDL_KEYDOWN ? K::KeyDown : K::KeyUp;
      in.key = k;
      Queue(in);
      break;
    }
    case SDL_MOUSEMOTION: {
      RawInput in;
      in.kind = K::MouseMove;
      in.position = ToScreen(e.motion.windowID, static_cast<float>(e.motion.x), static_cast<float>(e.motion.y), false);
      // SDL also sends mouse events made from fingers. The flag lets them move the pointer without
      // driving touch 0, since the finger reports its own touch.
      in.fromTouch = e.motion.which == SDL_TOUCH_MOUSEID;
      Queue(in);
      break;
    }
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
      int b = ButtonFromSdl(e.button.button);
      if (b < 0) break;
      // The move is queued ahead of the button because Apply takes the press position, and the
      // start of touch 0, from mouse_.
      RawInput move;
      move.kind = K::MouseMove;
      move.position = ToScreen(e.button.windowID, static_cast<float>(e.button.x), static_cast<float>(e.button.y), false);
      move.fromTouch = e.button.which == SDL_TOUCH_MOUSEID;
      Queue(move);
      RawInput in = move;
      in.kind = e.type == SDL_MOUSEBUTTONDOWN ? K::ButtonDown : K::ButtonUp;
      in.button = b;
      Queue(in);
      break;
    }
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
      if (e.tfinger.touchId == SDL_MOUSE_TOUCHID) break;  // SDL's copy of the mouse: touch 0 covers it
      RawInput in;
      in.kind = e.type == SDL_FINGERDOWN ? K::TouchDown : e.type == SDL_FINGERUP ? K::TouchUp : K::TouchMove;
      // Finger ids can repeat between touch devices, so the device id is mixed into the key.
      in.touch = (static_cast<uint64_t>(e.tfinger.touchId) * 0x9E3779B97F4A7C15ull) ^ static_cast<uint64_t>(e.tfinger.fingerId);
      // Keeps the mouse's key from being taken by a finger.
      if (in.touch == kMouseTouch) in.touch = 0;
      in.position = ToScreen(e.tfinger.windowID, e.tfinger.x, e.tfinger.y, true);
      Queue(in);
      break;
    }
    case SDL_APP_WILLENTERBACKGROUND: {
      RawInput in;
      // The matching up events may not arrive once the app is in the background, so everything
      // held is let go. Losing window focus is treated the same way.
      in.kind = K::ReleaseAll;
      Queue(in);
      break;
    }
    case SDL_WINDOWEVENT:
      if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
        RawInput in;
        in.kind = K::ReleaseAll;
        Queue(in);
      }
      break;
    case SDL_CONTROLLERDEVICEADDED:
    // Handed over at once rather than queued, as it changes no key, button or touch state.
    case SDL_CONTROLLERDEVICEREMOVED: controller_->OnDeviceEvent(e); break;
    default: break;
  }
}

InputSystem::Tracked* InputSystem::FindTouch(uint64_t key) {
  for (auto& t : touches_)
    if (t.key == key) return &t;
  return nullptr;
}

// Fingers that lifted this frame still count, because they stay in touches_ until the next
// OnBeginFrame.
bool InputSystem::RealTouchActive() const {
  return std::any_of(touches_.begin(), touches_.end(), [](const Tracked& t) { return t.key != kMouseTouch; });
}

// Applies one input or puts it off to the next frame. For down, up, down of a key within one
// frame, the first down applies and the up is refused, which blocks the key, so the second down
// lines up behind it. The up then shows in the next frame and the second down in the one after.
void InputSystem::Process(const RawInput& in) {
  uint64_t target = TargetOf(in);
  if (target != 0 && std::find(blocked_.begin(), blocked_.end(), target) != blocked_.end()) {
    deferred_.push_back(in);
    return;
  }
  if (!Apply(in)) {
    deferred_.push_back(in);
    if (target != 0) blocked_.push_back(target);
  }
}

// Returns false when the down must wait a frame; true means it was applied or deliberately
// dropped.
bool InputSystem::ApplyTouchDown(const RawInput& in) {
  if (Tracked* t = FindTouch(in.touch)) {
    if (t->ended) return false;  // the same finger lifted this frame: its new touch starts next frame
    t->position = in.position;   // a repeated down reads as a move
    return true;
  }
  // This finger came down while multi-touch was off, or was dropped when it was switched off. It
  // stays unreported until it lifts.
  if (std::find(ignored_.begin(), ignored_.end(), in.touch) != ignored_.end()) return true;
  bool isMouse = in.touch == kMouseTouch;
  if (isMouse && RealTouchActive()) return true;  // a real finger is down: the mouse stays a mouse
  if (!multiTouch_ && !touches_.empty()) {
    bool live = std::any_of(touches_.begin(), touches_.end(), [](const Tracked& t) { return !t.ended; });
    if (!live) return false;  // the one finger lifted this frame: report the new one next frame
    if (!isMouse) ignored_.push_back(in.touch);
    return true;
  }
  // Takes the lowest free id: with 0 and 2 in use the new touch gets 1. A touch that ended this
  // frame still holds its id.
  int id = 0;
  while (std::any_of(touches_.begin(), touches_.end(), [id](const Tracked& t) { return t.fingerId == id; })) ++id;
  Tracked t;
  t.key = in.touch;
  t.fingerId = id;
  t.position = t.previous = in.position;
  t.began = true;
  // Appending keeps the touches in order of arrival, so index 0 is the earliest.
  touches_.push_back(t);
  return true;
}

// A lift of an ignored finger only frees its key, so its next down can count. Lifts of unknown or
// already ended touches are dropped.
bool InputSystem::ApplyTouchEnd(const RawInput& in) {
  if (auto it = std::find(ignored_.begin(), ignored_.end(), in.touch); it != ignored_.end()) {
    ignored_.erase(it);
    return true;
  }
  Tracked* t = FindTouch(in.touch);
  if (!t || t->ended) return true;
  if (t->began) return false;  // Began and Ended each get their own frame
  t->ended = true;
  t->canceled = in.kind == RawInput::Kind::TouchCancel;
  return true;
}

bool InputSystem::Apply(const RawInput& in) {
  using K = RawInput::Kind;
  switch (in.kind) {
    case K::KeyDown:
    case K::ButtonDown: {
      Button* b = nullptr;
      if (in.kind == K::KeyDown) {
        // An out-of-range key counts as handled; returning false would defer it again every frame.
        if (static_cast<size_t>(in.key) >= keys_.size()) return true;
        b = &keys_[static_cast<size_t>(in.key)];
      } else {
        if (!ValidButton(in.button)) return true;
        b = &buttons_[in.button];
        pressAt_[in.button] = mouse_;
      }
      if (b->held) return true;
      if (b->up) return false;  // released earlier this frame: press again next frame
      b->held = b->down = true;
      // The left button doubles as touch 0. The touch goes through Process so that it can be
      // deferred on its own, for instance while a lifted finger still fills the single slot with
      // multi-touch off.
      if (in.kind == K::ButtonDown && in.button == 0 && !in.fromTouch) {
        RawInput t;
        t.kind = K::TouchDown;
        t.touch = kMouseTouch;
        t.position = mouse_;
        Process(t);
      }
      return true;
    }
    case K::KeyUp:
    case K::ButtonUp: {
      Button* b = nullptr;
      if (in.kind == K::KeyUp) {
        if (static_cast<size_t>(in.key) >= keys_.size()) return true;
        b = &keys_[static_cast<size_t>(in.key)];
      } else {
        if (!ValidButton(in.button)) return true;
        b = &buttons_[in.button];
      }
      if (!b->held) return true;
      if (b->down) return false;  // pressed this frame: Up shows next frame
      b->held = false;
      b->up = true;
      // Goes through Process as well, so the lift queues behind a touch down that is itself
      // blocked this frame.
      if (in.kind == K::ButtonUp && in.button == 0 && !in.fromTouch) {
        RawInput t;
        t.kind = K::TouchUp;
        t.touch = kMouseTouch;
        Process(t);
      }
      return true;
    }
    case K::MouseMove:
      mouse_ = in.position;
      if (!in.fromTouch)
        if (Tracked* t = FindTouch(kMouseTouch); t && !t->ended) t->position = mouse_;
      return true;
    case K::TouchDown: return ApplyTouchDown(in);
    case K::TouchMove:
      if (Tracked* t = FindTouch(in.touch); t && !t->ended) t->position = in.position;
      return true;
    case K::TouchUp:
    case K::TouchCancel: return ApplyTouchEnd(in);
    case K::ReleaseAll: {
      // Releases go through Process like ordinary input, so a key pressed earlier in this frame
      // stays held now and shows its Up in the next.
      for (size_t k = 0; k < keys_.size(); ++k) {
        if (!keys_[k].held) continue;
        RawInput up;
        up.kind = K::KeyUp;
        up.key = static_cast<KeyCode>(k);
        Process(up);
      }
      // Fingers first: they are cancelled, not lifted (the left button would end touch 0).
      std::vector<uint64_t> live;
      for (auto& t : touches_)
        if (!t.ended) live.push_back(t.key);
      for (uint64_t key : live) {
        RawInput c;
        c.kind = K::TouchCancel;
        c.touch = key;
        Process(c);
      }
      // The cancel of touch 0 is already applied or queued ahead, so the TouchUp that the left
      // button sends finds an ended touch and changes nothing.
      for (int b = 0; b < kMouseButtons; ++b) {
        if (!buttons_[b].held) continue;
        RawInput up;
        up.kind = K::ButtonUp;
        up.button = b;
        Process(up);
      }
      // The lifts of ignored fingers may never arrive, and a key left here would swallow that
      // finger's next down.
      ignored_.clear();
      return true;
    }
  }
  return true;
}

void InputSystem::OnBeginFrame() {
  // Touches that ended were reported for one frame; the others start the frame where they were.
  std::erase_if(touches_, [](const Tracked& t) { return t.ended; });
  for (auto& t : touches_) {
    t.previous = t.position;
    t.began = false;
  }
  // Edges last one frame. They are cleared before any input is applied, since Apply reads them to
  // decide what must wait.
  for (auto& k : keys_) k.down = k.up = false;
  for (auto& b : buttons_) b.down = b.up = false;

  // Moved out first because Process refills deferred_ while the batch runs. Deferred input goes
  // ahead of pending_ to keep the order of arrival.
  std::vector<RawInput> batch = std::move(deferred_);
  deferred_.clear();
  batch.insert(batch.end(), pending_.begin(), pending_.end());
  pending_.clear();
  blocked_.clear();
  for (const RawInput& in : batch) Process(in);

  float dt = Time::unscaledDeltaTime();
  // The emulated and scripted sources are sampled every frame, chosen or not, and before Resolve
  // asks whether mouse or keyboard is active. Sensor and controller are sampled only when chosen.
  MotionReading keys, mouse, script;
  keyboard_->Sample(*this, dt, gyroEnabled_, keys);
  mouseTilt_->Sample(*this, dt, gyroEnabled_, mouse);
  scripted_->Sample(*this, dt, gyroEnabled_, script);
  MotionProvider& p = Resolve();
  active_ = p.source();
  switch (active_) {
    case MotionSource::Keyboard: reading_ = keys; break;
    case MotionSource::Mouse: reading_ = mouse; break;
    case MotionSource::Scripted: reading_ = script; break;
    // reading_ itself is passed in, so a provider that returns early, as the controller does when
    // a sensor read fails, leaves the previous values standing.
    default: p.Sample(*this, dt, gyroEnabled_, reading_); break;
  }
}

// A forced source wins if it is available; otherwise the automatic order applies: sensor, mouse in
// use, keyboard in use, controller, keyboard. The last step has no condition, so there is a
// provider in every case.
MotionProvider& InputSystem::Resolve() {
  MotionProvider* forced = nullptr;
  switch (requested_) {
    case MotionSource::Sensor: forced = sensor_.get(); break;
    case MotionSource::Controller: forced = controller_.get(); break;
    case MotionSource::Keyboard: forced = keyboard_.get(); break;
    case MotionSource::Mouse: forced = mouseTilt_.get(); break;
    case MotionSource::Scripted: forced = scripted_.get(); break;
    case MotionSource::Auto: break;
  }
  if (forced) {
    if (forced->Available()) return *forced;
    // Resolve runs every frame, so the warning is given once per choice.
    if (!warnedFallback_) {
      Debug::LogWarningFormat("tilt: no {} found; choosing automatically (connect one, or choose another of: {})",
                              MotionSourceName(requested_), MotionSourceNames());
      warnedFallback_ = true;
    }
  }
  if (sensor_->Available()) return *sensor_;
  // On a desktop the emulations win while in use, so a controller lying on the desk does not
  // silence the keys.
  if (mouseTilt_->active()) return *mouseTilt_;
  if (keyboard_->active()) return *keyboard_;
  if (controller_->Available()) return *controller_;
  return *keyboard_;
}

void InputSystem::SetMotionSource(MotionSource source) {
  // Choosing a different source allows a new warning; repeating the same choice does not.
  if (source != requested_) warnedFallback_ = false;
  requested_ = source;
}

// An index out of range gives a default Touch.
Touch InputSystem::GetTouch(int i) const {
  if (i < 0 || i >= touchCount()) return {};
  const Tracked& t = touches_[static_cast<size_t>(i)];
  Touch out;
  out.fingerId = t.fingerId;
  out.position = t.position;
  // A finger that moves in the frame it began shows its new position but no delta, and its phase
  // stays Began.
  out.deltaPosition = t.began ? Vector2{} : t.position - t.previous;
  // Tested before ended, because a cancelled touch has both flags set.
  if (t.canceled) out.phase = TouchPhase::Canceled;
  else if (t.ended) out.phase = TouchPhase::Ended;
  else if (t.began) out.phase = TouchPhase::Began;
  else if (t.position != t.previous) out.phase = TouchPhase::Moved;
  else out.phase = TouchPhase::Stationary;
  return out;
}

// Switching on does not revive ignored fingers; each has to lift first. Switching off with A just
// ended and B and C down keeps B, and C is ignored without getting an Ended frame.
void InputSystem::SetMultiTouchEnabled(bool on) {
  multiTouch_ = on;
  if (on || touches_.size() <= 1) return;
  // Keep the earliest finger still down (or the earliest at all); the rest are ignored until they lift.
  auto keep = std::find_if(touches_.begin(), touches_.end(), [](const Tracked& t) { return !t.ended; });
  if (keep == touches_.end()) keep = touches_.begin();
  // Copied out because assign below overwrites the element that keep points to.
  Tracked kept = *keep;
  for (auto& t : touches_)
    if (t.key != kept.key && !t.ended && t.key != kMouseTouch) ignored_.push_back(t.key);
  touches_.assign(1, kept);
}

}  // namespace engine
