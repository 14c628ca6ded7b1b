/*
 * Feeds the samples polled each frame through Process, which records position and front-most hit
 * in data_ and then drives hover, press, drag and release. data_ and pressed_ carry a press from
 * one sample to the next: Press fills them, Drag and Release act on them, and Release clears them.
 * Handlers may destroy objects while they run, so targets are held as Ref and read again after
 * notifications.
 */
#include "engine/ui/EventSystem.h"

#include <algorithm>

#include "engine/core/App.h"
#include "engine/core/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasUpdateSystem.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/ExecuteEvents.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/InputPointerSource.h"

namespace engine {

namespace {
constexpr float kDoubleClickSeconds = 0.3f;

// Nearest object that is `a` or an ancestor of it and also `b` or an ancestor of `b`.
GameObject* CommonRoot(GameObject* a, GameObject* b) {
  // Tries each ancestor of a against the whole chain of b, so the first match is the nearest. With
  // either argument null the result is null, and callers then walk up to the top of the hierarchy.
  for (GameObject* x = a; x; x = x->parentObject())
    for (GameObject* y = b; y; y = y->parentObject())
      if (x == y) return x;
  return nullptr;
}
}  // namespace

// The default pointer is made (and the input system installed) here rather than on the first
// poll, so the frame's system list does not change under a running phase.
EventSystem::EventSystem() : source_(std::make_unique<InputPointerSource>()) {}
EventSystem::~EventSystem() = default;

EventSystem& EventSystem::Instance() { return App::Require().GetOrAddSystem<EventSystem>(); }

EventSystem* EventSystem::Current() {
  App* app = App::Current();
  return app ? app->GetSystem<EventSystem>() : nullptr;
}

void EventSystem::SetPointerSource(std::unique_ptr<IPointerSource> source) { source_ = std::move(source); }

ScriptedPointerSource& EventSystem::UseScriptedPointer() {
  auto s = std::make_unique<ScriptedPointerSource>();
  // Taken before the move; the object stays at the same heap address, so the reference holds until
  // the source is replaced.
  ScriptedPointerSource& ref = *s;
  source_ = std::move(s);
  return ref;
}

void EventSystem::SetEnabled(bool on) {
  if (enabled_ == on) return;
  enabled_ = on;
  if (!on) {
    // Nothing stays pressed or hovered while the pointer is ignored.
    if (pressed_) Release(nullptr, true);
    HandleEnterExit(nullptr);
  }
}

void EventSystem::RaycastAll(Vector2 screenPoint, std::vector<RaycastResult>& out) const {
  App* app = App::Current();
  // Checked first because Instance() would otherwise create the canvas system, or require an app,
  // just to answer a query.
  if (!app || !app->GetSystem<CanvasUpdateSystem>()) return;
  for (Canvas* c : CanvasUpdateSystem::Instance().RootCanvasesFrontToBack()) GraphicRaycaster::Raycast(*c, screenPoint, out);
}

bool EventSystem::IsPointerOverGameObject() const { return static_cast<bool>(data_.pointerCurrentRaycast.gameObject); }

void EventSystem::OnBeginFrame() {
  samples_.clear();
  // Polling goes on while disabled; those samples are discarded at the next frame instead of being
  // processed.
  if (source_) source_->Poll(samples_);
  if (!enabled_) return;
  for (const auto& s : samples_) Process(s);
}

void EventSystem::Process(const PointerSample& s) {
  // Must be computed before the position is overwritten on the next line.
  data_.delta = s.position - data_.position;
  data_.position = s.position;
  data_.scrollDelta = s.scroll;
  data_.pointerId = s.touch ? 0 : -1;
  hits_.clear();
  RaycastAll(s.position, hits_);
  data_.pointerCurrentRaycast = hits_.empty() ? RaycastResult{} : hits_.front();
  GameObject* current = data_.pointerCurrentRaycast.gameObject.Get();

  if (s.kind == PointerSample::Kind::Down) {
    // A press without a release (a lost event) ends the old press first.
    if (pressed_) Release(current, true);
    // Hover is updated before the press, so enter handlers run ahead of down handlers.
    HandleEnterExit(current);
    Press(current);
    return;
  }
  if (s.kind == PointerSample::Kind::Up || s.kind == PointerSample::Kind::Cancel) {
    if (pressed_) {
      // A release that itself moved counts as a last drag step first, so it can still begin a drag
      // and thereby cancel the click.
      if (data_.IsPointerMoving()) Drag();
      // Read through the Ref again, since a handler run by Drag may have destroyed the object
      // found above.
      Release(data_.pointerCurrentRaycast.gameObject.Get(), s.kind == PointerSample::Kind::Cancel);
    }
    // A lifted finger or a cancelled pointer hovers over nothing, while a mouse stays over
    // whatever lies beneath it.
    HandleEnterExit(s.touch || s.kind == PointerSample::Kind::Cancel ? nullptr
                                                                     : data_.pointerCurrentRaycast.gameObject.Get());
    return;
  }
  HandleEnterExit(current);
  if (pressed_ && data_.IsPointerMoving()) Drag();
  if (s.scroll.sqrMagnitude() > 0 && current) {
    ExecuteEvents::ExecuteHierarchy<IScrollHandler>(current, data_, &IScrollHandler::OnScroll);
  }
}

// Moves the hover from the old target to the new one, notifying only objects below their common
// ancestor. Going from one button to its sibling exits the first and enters the second, but leaves
// their shared parent entered.
void EventSystem::HandleEnterExit(GameObject* newEnter) {
  GameObject* old = data_.pointerEnter.Get();
  // With no new target, or an old one that is unset or destroyed, everything still in hovered_
  // gets its exit; a new target then enters along its full ancestor chain.
  if (!newEnter || !old) {
    for (auto& h : hovered_)
      if (GameObject* g = h.Get()) ExecuteEvents::Execute<IPointerExitHandler>(g, data_, &IPointerExitHandler::OnPointerExit);
    hovered_.clear();
    data_.pointerEnter.Reset();
    if (!newEnter) return;
    old = nullptr;
  }
  if (old == newEnter) return;
  GameObject* root = CommonRoot(old, newEnter);
  if (old) {
    // Exit every object from the old target up to (not including) the common ancestor.
    std::vector<Ref<GameObject>> chain;
    // The chain is collected before any handler runs, so one that reparents or destroys objects
    // cannot derail the walk.
    for (GameObject* t = old; t && t != root; t = t->parentObject()) chain.emplace_back(t);
    for (auto& r : chain) {
      if (GameObject* g = r.Get()) ExecuteEvents::Execute<IPointerExitHandler>(g, data_, &IPointerExitHandler::OnPointerExit);
      std::erase(hovered_, r);
    }
  }
  data_.pointerEnter = newEnter;
  std::vector<Ref<GameObject>> chain;
  for (GameObject* t = newEnter; t && t != root; t = t->parentObject()) chain.emplace_back(t);
  for (auto& r : chain) {
    if (GameObject* g = r.Get()) {
      ExecuteEvents::Execute<IPointerEnterHandler>(g, data_, &IPointerEnterHandler::OnPointerEnter);
      hovered_.push_back(r);
    }
  }
}

void EventSystem::Press(GameObject* current) {
  pressed_ = true;
  data_.eligibleForClick = true;
  // The press is the zero point of the movement, so down handlers see no delta.
  data_.delta = {};
  data_.dragging = false;
  data_.useDragThreshold = true;
  data_.used = false;
  data_.pressPosition = data_.position;
  data_.pointerPressRaycast = data_.pointerCurrentRaycast;

  GameObject* pressedObj = ExecuteEvents::ExecuteHierarchy<IPointerDownHandler>(current, data_, &IPointerDownHandler::OnPointerDown);
  // An object that only takes clicks still owns the press.
  if (!pressedObj) pressedObj = ExecuteEvents::GetEventHandler<IPointerClickHandler>(current);

  float now = Time::unscaledTime();
  // The clock restarts at each press, so presses on one object at 1.0, 1.2 and 1.4 s count 1, 2
  // and 3; a gap of 0.3 s or more starts again at 1.
  if (pressedObj && data_.lastPress.Get() == pressedObj && now - data_.clickTime < kDoubleClickSeconds) ++data_.clickCount;
  else data_.clickCount = 1;
  data_.clickTime = now;

  data_.pointerPress = pressedObj;
  data_.rawPointerPress = current;
  data_.lastPress = pressedObj;
  // Looked up separately from the press, so the drag may belong to another object, such as an
  // ancestor of the pressed one.
  GameObject* dragObj = ExecuteEvents::GetEventHandler<IDragHandler>(current);
  data_.pointerDrag = dragObj;
  if (dragObj)
    ExecuteEvents::Execute<IInitializePotentialDragHandler>(dragObj, data_, &IInitializePotentialDragHandler::OnInitializePotentialDrag);
}

void EventSystem::Drag() {
  GameObject* dragObj = data_.pointerDrag.Get();
  if (!dragObj) return;
  if (!data_.dragging) {
    // Squared lengths are compared to avoid a root: with a threshold of 10, a move of (6, 8) gives
    // 36 + 64 = 100 and just starts the drag.
    float threshold = static_cast<float>(dragThreshold_);
    bool beyond = !data_.useDragThreshold ||
                  (data_.position - data_.pressPosition).sqrMagnitude() >= threshold * threshold;
    if (!beyond) return;
    ExecuteEvents::Execute<IBeginDragHandler>(dragObj, data_, &IBeginDragHandler::OnBeginDrag);
    // Set after the begin handlers, which therefore still see dragging as false; later moves skip
    // the threshold test.
    data_.dragging = true;
  }
  // Dragging something else than the pressed object ends the press without a click.
  if (GameObject* pressed = data_.pointerPress.Get(); pressed && pressed != data_.pointerDrag.Get()) {
    ExecuteEvents::Execute<IPointerUpHandler>(pressed, data_, &IPointerUpHandler::OnPointerUp);
    data_.eligibleForClick = false;
    // Clearing the press keeps Release from sending a second up to the same object.
    data_.pointerPress.Reset();
    data_.rawPointerPress.Reset();
  }
  if (GameObject* d = data_.pointerDrag.Get()) ExecuteEvents::Execute<IDragHandler>(d, data_, &IDragHandler::OnDrag);
}

// Ends the press in a fixed order: up, then click, then end-drag. A cancelled press still sends up
// and end-drag, so handlers can leave their pressed or dragging state, but no click.
void EventSystem::Release(GameObject* current, bool cancelled) {
  pressed_ = false;
  if (GameObject* pressed = data_.pointerPress.Get())
    ExecuteEvents::Execute<IPointerUpHandler>(pressed, data_, &IPointerUpHandler::OnPointerUp);
  // The lookup climbs from the object now under the pointer, so releasing over a child of the
  // pressed control still clicks it.
  GameObject* clickHandler = ExecuteEvents::GetEventHandler<IPointerClickHandler>(current);
  // Read again because the up handler may have destroyed the object.
  GameObject* pressed = data_.pointerPress.Get();
  if (!cancelled && pressed && pressed == clickHandler && data_.eligibleForClick)
    ExecuteEvents::Execute<IPointerClickHandler>(pressed, data_, &IPointerClickHandler::OnPointerClick);
  if (GameObject* d = data_.pointerDrag.Get(); d && data_.dragging)
    ExecuteEvents::Execute<IEndDragHandler>(d, data_, &IEndDragHandler::OnEndDrag);
  // lastPress, clickTime and clickCount are left alone, as the next Press needs them to count
  // repeated clicks.
  data_.eligibleForClick = false;
  data_.pointerPress.Reset();
  data_.rawPointerPress.Reset();
  data_.pointerDrag.Reset();
  data_.dragging = false;
}

}  // namespace engine
