/*
 * Interns property names as process-wide numbers and looks up a material's floats by them.
 */
#include "engine/ui/Material.h"

#include <string>
#include <unordered_map>

namespace engine {

Material::Material(std::string name, Shader shader) : name_(std::move(name)), shader_(std::move(shader)) {}

int Material::PropertyToID(std::string_view name) {
  static std::unordered_map<std::string, int> ids;
  // The size is read before insertion, so the first name gets 1; a known name keeps its number.
  auto [it, added] = ids.try_emplace(std::string(name), static_cast<int>(ids.size()) + 1);
  return it->second;
}

float Material::GetFloat(int id) const {
  auto it = floats_.find(id);
  return it == floats_.end() ? 0.0f : it->second;
}

}  // namespace engine
