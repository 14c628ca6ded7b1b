#pragma once
// The screen as the game sees it: its size in pixels and the device safe area, both with the
// origin at the bottom-left. Reads the running app's display; without one it reports the assumed
// size (1334 x 750 unless set), so layout code also works in tests that draw nothing.
#include "engine/core/Vector2.h"
#include "engine/render/Rect.h"

namespace engine {

struct SafeAreaInsets {
  float left = 0, right = 0, top = 0, bottom = 0;
};

class Screen {
 public:
  /// Width of the screen in pixels.
  static int width();
  /// Height of the screen in pixels.
  static int height();
  /// The part of the screen not covered by notches or rounded corners (the whole screen on desktop).
  static Rect safeArea();
  /// Simulates a device cut-out: the safe area shrinks by these insets in pixels (tests, desktop).
  static void SetSimulatedSafeArea(SafeAreaInsets insets);
  /// Removes the simulated cut-out.
  static void ClearSimulatedSafeArea();
  /// Changes the screen size: resizes the display when there is one, else the assumed size.
  static void SetResolution(int width, int height);
  /// Converts SDL's top-left coordinates in screen pixels (mouse events under letterboxing are
  /// already in these) to the engine's bottom-left coordinates.
  static Vector2 FromTopLeft(float x, float y);
  /// Converts a position in real window pixels (e.g. a touch at a fraction of the window) to
  /// screen coordinates, undoing the letterbox.
  static Vector2 FromWindowPixels(float wx, float wy);
};

}  // namespace engine
