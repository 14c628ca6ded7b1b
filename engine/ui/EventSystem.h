#pragma once
// Turns the pointer into notifications for the user interface. Once per frame, after input is
// sampled, it polls its pointer source and, for each sample, finds the front-most raycast target
// (canvases by sorting order, then draw order inside a canvas) and tells the handlers on that
// object or its ancestors: enter and exit as the pointer moves between objects; down and up for
// a press; click when a press ends on the object it began on; begin-drag, drag and end-drag once
// the pointer moved beyond the drag threshold (a drag of another object cancels the click).
#include <memory>
#include <vector>

#include "engine/core/EngineSystem.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/PointerSource.h"

namespace engine {

class EventSystem final : public EngineSystem {
 public:
  EventSystem();
  ~EventSystem() override;

  /// The running app's event system (created on first use).
  static EventSystem& Instance();
  /// The running app's event system, or nullptr.
  static EventSystem* Current();

  /// Replaces where the pointer comes from (the default reads engine::Input).
  void SetPointerSource(std::unique_ptr<IPointerSource> source);
  /// Installs a scripted pointer and returns it (tests, scripted runs).
  ScriptedPointerSource& UseScriptedPointer();

  /// Pixels the pointer must travel from the press before a drag begins.
  int pixelDragThreshold() const { return dragThreshold_; }
  void SetPixelDragThreshold(int px) { dragThreshold_ = px < 0 ? 0 : px; }
  /// With false no samples are processed (the pointer is ignored).
  bool enabled() const { return enabled_; }
  void SetEnabled(bool on);

  /// Every raycast target under `screenPoint`, front-most first.
  void RaycastAll(Vector2 screenPoint, std::vector<RaycastResult>& out) const;
  /// True when the pointer is over a raycast target.
  bool IsPointerOverGameObject() const;
  /// The pointer's state as the handlers last saw it.
  const PointerEventData& pointer() const { return data_; }

  /// Handles one pointer sample now (the frame's poll calls this for each sample).
  void Process(const PointerSample& sample);

  void OnBeginFrame() override;
  /// After the input system (-90) has sampled the frame.
  int Order() const override { return 50; }

 private:
  void HandleEnterExit(GameObject* newEnter);
  void Press(GameObject* current);
  void Release(GameObject* current, bool cancelled);
  void Drag();

  std::unique_ptr<IPointerSource> source_;
  std::vector<PointerSample> samples_;
  mutable std::vector<RaycastResult> hits_;
  std::vector<Ref<GameObject>> hovered_;
  PointerEventData data_;
  bool pressed_ = false;
  bool enabled_ = true;
  int dragThreshold_ = 10;
};

}  // namespace engine
