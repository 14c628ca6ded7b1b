#pragma once
// Named sorting layers, back to front. Sprites sort by layer first, then by sorting order.
// "Default" always exists.
#include <string>
#include <vector>

namespace engine {

class SortingLayer {
 public:
  /// Replaces the layer list (back to front). "Default" is added at the back when missing.
  static void SetLayers(std::vector<std::string> namesBackToFront);
  /// Layer names, back to front.
  static const std::vector<std::string>& layers();
  /// Position of the layer (back = 0), or -1 when there is no such layer.
  static int GetLayerValueFromName(const std::string& name);
};

}  // namespace engine
