#pragma once
// Runs a full layout pass over a rectangle's subtree: sizes bottom-up and placement top-down,
// horizontally and then vertically. The canvas update runs it once per frame for every canvas;
// code that must read laid-out positions at once may call it directly.
namespace engine {

class RectTransform;

namespace LayoutRebuilder {
/// Lays out the subtree under `root` (inactive objects are skipped).
void Rebuild(RectTransform* root);
}  // namespace LayoutRebuilder

}  // namespace engine
