#pragma once
// Pressing a button by its object name, as a player would see it: the scripted runs (the tour,
// --press) drive the game through its buttons only.
#include <string>

namespace Dewlets {

/// Presses the first active, interactable button of this object name, preferring the active
/// screen (the system scene's dialogs reuse names such as "CancelButton"). False when none is
/// there to press (not shown yet, locked after a tap, or no such button).
bool PressButton(const std::string& name);

/// True when no scene move and no fade is running.
bool ScreensSettled();

}  // namespace Dewlets
