/*
 * Fits a panel to the screen's safe area through its anchors and can scale the canvas reference to
 * match. Refresh fills missing references, computes the area and applies it; Awake does this once
 * and then disables the component.
 */
#include "vantic/ui/SetCanvasBounds.h"

#include "engine/core/GameObject.h"
#include "engine/render/Screen.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/RectTransform.h"

namespace Vantic::UI {

engine::Rect SetCanvasBounds::ComputeSafeArea(engine::Rect a, engine::Vector2 screen, engine::Vector2 reference,
                                              const Options& o) {
  // Per axis: an area that starts off-screen with no or an oversized extent, or that has no
  // extent at all, is no information — use the whole screen.
  auto axis = [](float& pos, float& size, float full) {
    // Checked per axis, so one bad axis does not discard the other. On a 1920 wide screen,
    // position -1 with size 2000 becomes 0 and 1920, while -10 with 1900 is kept.
    if ((pos < 0 && (size == 0 || size > full)) || (pos >= 0 && size == 0)) {
      pos = 0;
      size = full;
    }
  };
  axis(a.x, a.width, screen.x);
  axis(a.y, a.height, screen.y);
  if (o.ignoreSafeAreaHorizon) {
    a.x = 0;
    a.width = screen.x;
  }
  if (o.ignoreSafeAreaVerticle) {
    a.y = 0;
    a.height = screen.y;
  }
  // Runs last, so it also caps an axis just widened to the full screen.
  if (o.limitbyMaxAspect && reference.x > 0 && reference.y > 0 && a.width > 0 && a.height > 0) {
    if (a.width > a.height) {
      const float aspect = reference.x / reference.y;
      if (a.width / a.height > aspect) {
        // Trims the long side and centres the rest: a 2400x1080 area with a 1920x1080 reference
        // becomes 1920 wide and moves right by 240.
        const float w = a.height * aspect;
        a.x += (a.width - w) * 0.5f;
        a.width = w;
      }
    } else {
      const float ratio = reference.y / reference.x;
      if (a.height / a.width > ratio) {
        const float h = a.width * ratio;
        a.y += (a.height - h) * 0.5f;
        a.height = h;
      }
    }
  }
  return a;
}

void SetCanvasBounds::FillDefaults() {
  if (!panel) panel = dynamic_cast<engine::RectTransform*>(transform());
  if (!canvasScaler) {
    // Takes the nearest scaler above this object, starting at its parent.
    for (engine::GameObject* g = gameObject()->parentObject(); g && !canvasScaler; g = g->parentObject())
      canvasScaler = g->GetComponent<engine::CanvasScaler>();
  }
  // Captured only while still zero, because ApplySafeArea overwrites the scaler's own value;
  // reading that again would compound the scaling.
  if (auto* scaler = canvasScaler.Get(); scaler && srcReferenceResolution == engine::Vector2{0, 0})
    srcReferenceResolution = scaler->referenceResolution();
}

void SetCanvasBounds::Awake() {
  screenSize = {static_cast<float>(engine::Screen::width()), static_cast<float>(engine::Screen::height())};
  Refresh();
  SetEnabled(false);  // once per creation
}

void SetCanvasBounds::Refresh() {
  // Must come first: the aspect limit below needs the reference resolution it fills in.
  FillDefaults();
  screenSize = {static_cast<float>(engine::Screen::width()), static_cast<float>(engine::Screen::height())};
  ApplySafeArea(ComputeSafeArea(engine::Screen::safeArea(), screenSize, srcReferenceResolution,
                                {limitbyMaxAspect, ignoreSafeAreaVerticle, ignoreSafeAreaHorizon}));
}

void SetCanvasBounds::ApplySafeArea(engine::Rect area) {
  FillDefaults();
  screenSize = {static_cast<float>(engine::Screen::width()), static_cast<float>(engine::Screen::height())};
  // Keeps the divisions below away from zero and leaves the previous layout in place.
  if (screenSize.x <= 0 || screenSize.y <= 0 || area.width <= 0 || area.height <= 0) return;
  if (auto* p = panel.Get()) {
    // Anchors are fractions of the screen: x 240 and width 1920 on 2400 pixels give 0.1 to 0.9.
    p->SetAnchors({area.x / screenSize.x, area.y / screenSize.y},
                  {(area.x + area.width) / screenSize.x, (area.y + area.height) / screenSize.y});
  }
  lastSafeArea = area;
  if (auto* scaler = canvasScaler.Get(); scaler && isScaling && srcReferenceResolution.x > 0) {
    // Enlarges the reference by the share lost: 1920 * 2400 / 1920 = 2400, of which the panel's
    // 0.8 is 1920 again.
    scaler->SetReferenceResolution({srcReferenceResolution.x * screenSize.x / area.width,
                                    srcReferenceResolution.y * screenSize.y / area.height});
  }
}

}  // namespace Vantic::UI
