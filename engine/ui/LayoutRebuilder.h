#pragma once
// Runs a layout pass over a rectangle's subtree: sizes bottom-up and placement top-down,
// horizontally and then vertically, in every part of the subtree that a live layout controller
// (a layout group, a size fitter) governs; rectangles outside those parts are left as they are.
// The canvas update runs it once per frame for every canvas; code that must read laid-out
// positions at once may call it directly.
namespace engine {

class RectTransform;

namespace LayoutRebuilder {
/// Lays out the controlled parts of the subtree under `root` (inactive objects are skipped).
void Rebuild(RectTransform* root);
}  // namespace LayoutRebuilder

}  // namespace engine
