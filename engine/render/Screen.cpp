/*
 * Answers size and coordinate questions from the running render system's display, or from
 * file-level fallback values when no render system is current. The safe area is worked out on each
 * call from the current size and the stored insets, so a resize needs no update here.
 */
#include "engine/render/Screen.h"

#include <algorithm>

#include "engine/core/Debug.h"
#include "engine/render/RenderSystem.h"

namespace engine {

namespace {
int g_assumedW = 1334;
int g_assumedH = 750;
SafeAreaInsets g_insets;

Display* CurrentDisplay() {
  RenderSystem* rs = RenderSystem::Current();
  return rs ? &rs->display() : nullptr;
}
}  // namespace

int Screen::width() {
  Display* d = CurrentDisplay();
  return d ? d->width() : g_assumedW;
}

int Screen::height() {
  Display* d = CurrentDisplay();
  return d ? d->height() : g_assumedH;
}

Rect Screen::safeArea() {
  float w = static_cast<float>(width()), h = static_cast<float>(height());
  // Insets larger than the screen leave an empty area at the remaining edge rather than a negative one.
  float x0 = std::clamp(g_insets.left, 0.0f, w);
  // The lower bound is x0, not 0: with a width of 100, left 30 and right 90, clamp(10, 30, 100)
  // gives 30, so the area has zero width at x = 30.
  float x1 = std::clamp(w - g_insets.right, x0, w);
  float y0 = std::clamp(g_insets.bottom, 0.0f, h);
  float y1 = std::clamp(h - g_insets.top, y0, h);
  return {x0, y0, x1 - x0, y1 - y0};
}

void Screen::SetSimulatedSafeArea(SafeAreaInsets insets) {
  auto nonNeg = [](float v) { return std::max(0.0f, v); };
  g_insets = {nonNeg(insets.left), nonNeg(insets.right), nonNeg(insets.top), nonNeg(insets.bottom)};
}

void Screen::ClearSimulatedSafeArea() { g_insets = {}; }

void Screen::SetResolution(int width, int height) {
  if (width <= 0 || height <= 0) {
    Debug::LogErrorFormat("screen: bad resolution {} x {}", width, height);
    return;
  }
  if (Display* d = CurrentDisplay()) {
    d->Resize(width, height);
    return;
  }
  g_assumedW = width;
  g_assumedH = height;
}

Vector2 Screen::FromTopLeft(float x, float y) { return {x, static_cast<float>(height()) - y}; }

Vector2 Screen::FromWindowPixels(float wx, float wy) {
  // Without a display there is no letterbox to undo, so only y is flipped.
  if (Display* d = CurrentDisplay()) return d->WindowToScreen(wx, wy);
  return FromTopLeft(wx, wy);
}

}  // namespace engine
