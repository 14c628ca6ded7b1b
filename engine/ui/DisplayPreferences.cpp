/*
 * Keeps both preferences in file-level variables shared by all callers.
 */
#include "engine/ui/DisplayPreferences.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
float gTextScale = 1.0f;
bool gReducedMotion = false;
}  // namespace

float DisplayPreferences::textScale() { return gTextScale; }

void DisplayPreferences::SetTextScale(float scale) {
  // The finite check comes first because clamp would let NaN through.
  gTextScale = std::isfinite(scale) ? std::clamp(scale, kMinTextScale, kMaxTextScale) : 1.0f;
}

bool DisplayPreferences::reducedMotion() { return gReducedMotion; }

void DisplayPreferences::SetReducedMotion(bool on) { gReducedMotion = on; }

float DisplayPreferences::MotionSeconds(float seconds) {
  // When reduced, 0.5 s becomes 0.1 s, while 1 s hits the 0.15 s cap.
  return gReducedMotion ? std::min(seconds * 0.2f, 0.15f) : seconds;
}

}  // namespace engine
