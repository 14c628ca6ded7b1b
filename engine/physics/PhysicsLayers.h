#pragma once
// Named object layers (0 to 31) and the layer collision matrix that the physics world filters
// contacts with. Process-wide, like the project's layer settings: define the names once at
// start-up; matrix changes reach bodies that already touch at the next physics step.
#include <cstdint>
#include <string>
#include <string_view>

namespace engine {

class PhysicsLayers {
 public:
  static constexpr int kMaxLayers = 32;
  /// The layer every object starts on.
  static constexpr int kDefaultLayer = 0;

  /// Index of the layer called `name`, or -1 when no layer has that name.
  static int NameToLayer(std::string_view name);
  /// Name of `layer`; empty for an unnamed or out-of-range layer.
  static const std::string& LayerToName(int layer);
  /// Names `layer`; refused (logged, returns false) for a bad index, an empty name or a name
  /// another layer already has.
  static bool DefineLayer(int layer, std::string name);
  /// The layer called `name`, naming the first free user layer (8 and up, then any free one)
  /// when none has it yet; -1 (logged) when all 32 are taken.
  static int AddLayer(std::string name);

  /// Turns contacts between layers a and b off (ignore) or on again. Bad indices are logged.
  static void IgnoreLayerCollision(int a, int b, bool ignore = true);
  /// True when contacts between layers a and b are off.
  static bool GetIgnoreLayerCollision(int a, int b);
  /// Bit i set when `layer` collides with layer i (0 for a bad index).
  static uint32_t GetLayerCollisionMask(int layer);
  /// Whether layers a and b collide; indices outside 0..31 count as the default layer.
  static bool Collide(int a, int b) {
    return (mask_[Clamp(a)] >> Clamp(b)) & 1u;
  }
  /// Back to the built-in names and a matrix where every layer collides with every layer.
  static void ResetToDefaults();
  /// Incremented on every matrix change (worlds re-filter their contacts when it moves).
  static uint64_t matrixVersion() { return matrixVersion_; }

  /// Index clamped into the valid range (bad indices count as the default layer).
  static int Clamp(int layer) { return layer >= 0 && layer < kMaxLayers ? layer : kDefaultLayer; }

 private:
  inline static uint32_t mask_[kMaxLayers] = {
      ~0u, ~0u, ~0u, ~0u, ~0u, ~0u, ~0u, ~0u, ~0u, ~0u, ~0u, ~0u, ~0u, ~0u, ~0u, ~0u,
      ~0u, ~0u, ~0u, ~0u, ~0u, ~0u, ~0u, ~0u, ~0u, ~0u, ~0u, ~0u, ~0u, ~0u, ~0u, ~0u};
  inline static uint64_t matrixVersion_ = 0;
};

}  // namespace engine
