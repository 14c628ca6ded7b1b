/*
 * Turns the frame's sampled input into at most one pointer sample per poll. Wheel events arrive
 * through a listener between polls and are summed until Poll takes them. A touch has precedence,
 * and only without one is a hovering mouse considered.
 */
#include "engine/ui/InputPointerSource.h"

#include <SDL.h>

#include "engine/input/Input.h"
#include "engine/platform/PlatformEvents.h"

namespace engine {

InputPointerSource::InputPointerSource() {
  Input::Install();
  // The callback captures this, so the destructor must remove the listener.
  listener_ = PlatformEvents::Events().Add([this](const SDL_Event& e) {
    if (e.type != SDL_MOUSEWHEEL) return;
    float flip = e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.0f : 1.0f;
    wheel_ += Vector2{static_cast<float>(e.wheel.x), static_cast<float>(e.wheel.y)} * flip;
  });
}

InputPointerSource::~InputPointerSource() { PlatformEvents::Events().Remove(listener_); }

void InputPointerSource::Poll(std::vector<PointerSample>& out) {
  Vector2 wheel = wheel_;
  // Cleared on every poll, so a wheel step is delivered once.
  wheel_ = {};
  if (Input::touchCount() > 0) {
    Touch t = Input::GetTouch(0);
    // The mouse's left button arrives as touch 0 on desktop; it keeps hovering after release.
    bool mouse = Input::GetMouseButton(0) || Input::GetMouseButtonDown(0) || Input::GetMouseButtonUp(0);
    PointerSample s;
    s.position = t.position;
    s.scroll = wheel;
    s.touch = !mouse;
    switch (t.phase) {
      case TouchPhase::Began: s.kind = PointerSample::Kind::Down; break;
      case TouchPhase::Moved:
      case TouchPhase::Stationary: s.kind = PointerSample::Kind::Move; break;
      case TouchPhase::Ended: s.kind = PointerSample::Kind::Up; break;
      case TouchPhase::Canceled: s.kind = PointerSample::Kind::Cancel; break;
    }
    out.push_back(s);
    // Keeps the hover check current, so the end of a press does not by itself count as mouse
    // movement.
    lastMouse_ = Input::mousePosition().xy();
    return;
  }
  Vector2 m = Input::mousePosition().xy();
  // A still mouse reports nothing unless the wheel turned. The far-off starting value of
  // lastMouse_ makes the first hover poll report a position.
  if (m == lastMouse_ && wheel == Vector2{}) return;
  lastMouse_ = m;
  out.push_back({PointerSample::Kind::Move, m, false, wheel});
}

}  // namespace engine
