#include "engine/ui/InputPointerSource.h"

#include "engine/input/Input.h"

namespace engine {

InputPointerSource::InputPointerSource() { Input::Install(); }

void InputPointerSource::Poll(std::vector<PointerSample>& out) {
  if (Input::touchCount() > 0) {
    Touch t = Input::GetTouch(0);
    // The mouse's left button arrives as touch 0 on desktop; it keeps hovering after release.
    bool mouse = Input::GetMouseButton(0) || Input::GetMouseButtonDown(0) || Input::GetMouseButtonUp(0);
    PointerSample s;
    s.position = t.position;
    s.touch = !mouse;
    switch (t.phase) {
      case TouchPhase::Began: s.kind = PointerSample::Kind::Down; break;
      case TouchPhase::Moved:
      case TouchPhase::Stationary: s.kind = PointerSample::Kind::Move; break;
      case TouchPhase::Ended: s.kind = PointerSample::Kind::Up; break;
      case TouchPhase::Canceled: s.kind = PointerSample::Kind::Cancel; break;
    }
    out.push_back(s);
    lastMouse_ = Input::mousePosition().xy();
    return;
  }
  Vector2 m = Input::mousePosition().xy();
  if (m == lastMouse_) return;
  lastMouse_ = m;
  out.push_back({PointerSample::Kind::Move, m, false, {}});
}

}  // namespace engine
