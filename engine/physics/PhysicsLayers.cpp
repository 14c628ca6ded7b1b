/*
 * Keeps 32 layer names and a symmetric collision matrix of one 32-bit mask per layer, both static
 * and shared by the whole process. Names are found by linear search, and an empty string marks a
 * free slot, which is why empty names are refused. Each real change to the matrix raises a version
 * number that PhysicsWorld compares at the start of a step to decide whether existing contacts
 * must be filtered again.
 */
#include "engine/physics/PhysicsLayers.h"

#include <array>

#include "engine/core/Debug.h"

namespace engine {

namespace {
// The built-in names every project starts with; user layers begin at 8.
constexpr int kFirstUserLayer = 8;

std::array<std::string, PhysicsLayers::kMaxLayers> DefaultNames() {
  std::array<std::string, PhysicsLayers::kMaxLayers> n{};
  n[0] = "Default";
  n[1] = "TransparentFX";
  n[2] = "Ignore Raycast";
  n[4] = "Water";
  n[5] = "UI";
  return n;
}

// A function-local static, so the table is filled on first use, even if that happens during
// another static's initialisation.
std::array<std::string, PhysicsLayers::kMaxLayers>& Names() {
  static std::array<std::string, PhysicsLayers::kMaxLayers> names = DefaultNames();
  return names;
}

bool Valid(int layer) { return layer >= 0 && layer < PhysicsLayers::kMaxLayers; }
}  // namespace

int PhysicsLayers::NameToLayer(std::string_view name) {
  // Free slots hold an empty string, so without this check an empty name would match the first of
  // them (3 in the default table).
  if (name.empty()) return -1;
  auto& names = Names();
  for (int i = 0; i < kMaxLayers; ++i)
    if (names[static_cast<size_t>(i)] == name) return i;
  return -1;
}

const std::string& PhysicsLayers::LayerToName(int layer) {
  static const std::string empty;
  if (!Valid(layer)) return empty;
  return Names()[static_cast<size_t>(layer)];
}

bool PhysicsLayers::DefineLayer(int layer, std::string name) {
  if (!Valid(layer)) {
    Debug::LogErrorFormat("layer index {} is outside 0..{}", layer, kMaxLayers - 1);
    return false;
  }
  if (name.empty()) {
    Debug::LogErrorFormat("layer {} needs a name", layer);
    return false;
  }
  int existing = NameToLayer(name);
  if (existing >= 0 && existing != layer) {
    Debug::LogErrorFormat("layer name \"{}\" is already used by layer {}", name, existing);
    return false;
  }
  Names()[static_cast<size_t>(layer)] = std::move(name);
  return true;
}

int PhysicsLayers::AddLayer(std::string name) {
  if (int existing = NameToLayer(name); existing >= 0) return existing;
  if (name.empty()) {
    Debug::LogError("a layer needs a name");
    return -1;
  }
  auto& names = Names();
  // The first pass tries 8 to 31; the second starts at 0 and so reaches the gaps between the
  // built-in names (3, 6 and 7).
  for (int pass = 0; pass < 2; ++pass) {
    for (int i = pass == 0 ? kFirstUserLayer : 0; i < kMaxLayers; ++i) {
      if (names[static_cast<size_t>(i)].empty()) {
        names[static_cast<size_t>(i)] = std::move(name);
        return i;
      }
    }
  }
  Debug::LogErrorFormat("no free layer left for \"{}\"", name);
  return -1;
}

void PhysicsLayers::IgnoreLayerCollision(int a, int b, bool ignore) {
  if (!Valid(a) || !Valid(b)) {
    Debug::LogErrorFormat("IgnoreLayerCollision: layer {} or {} is outside 0..{}", a, b, kMaxLayers - 1);
    return;
  }
  uint32_t bitA = 1u << a, bitB = 1u << b;
  uint32_t oldA = mask_[a], oldB = mask_[b];
  // Both rows change together to keep the matrix symmetric: ignoring 8 and 9 clears bit 9 in row 8
  // and bit 8 in row 9.
  if (ignore) {
    mask_[a] &= ~bitB;
    mask_[b] &= ~bitA;
  } else {
    mask_[a] |= bitB;
    mask_[b] |= bitA;
  }
  // Repeating a setting leaves the version alone, which spares the world a full re-filter.
  if (mask_[a] != oldA || mask_[b] != oldB) ++matrixVersion_;
}

bool PhysicsLayers::GetIgnoreLayerCollision(int a, int b) {
  if (!Valid(a) || !Valid(b)) return false;
  return ((mask_[a] >> b) & 1u) == 0;
}

uint32_t PhysicsLayers::GetLayerCollisionMask(int layer) { return Valid(layer) ? mask_[layer] : 0u; }

void PhysicsLayers::ResetToDefaults() {
  Names() = DefaultNames();
  bool changed = false;
  for (auto& m : mask_) {
    changed |= m != ~0u;
    m = ~0u;
  }
  if (changed) ++matrixVersion_;
}

}  // namespace engine
