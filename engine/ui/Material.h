#pragma once
// How a graphic is drawn beyond its colour: named float properties, and optionally a shader (a
// drawing function of our own) that reads them. A graphic without a shader draws its mesh as is.
// Materials are shared values: several graphics may hold the same one.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/render/Rect.h"

namespace engine {

class Renderer;
class Graphic;
struct Vertex;

/// What a shader gets to draw one graphic.
struct ShaderContext {
  Renderer& renderer;
  const Graphic& graphic;
  /// The graphic's triangles, already in screen pixels.
  const std::vector<Vertex>& vertices;
  const std::vector<int>& indices;
  /// Bounds of the graphic on screen.
  Rect screenRect;
};

class Material {
 public:
  using Shader = std::function<void(const ShaderContext&, const Material&)>;

  explicit Material(std::string name = "Material", Shader shader = {});

  /// Number naming a property name, the same for every material of the process.
  static int PropertyToID(std::string_view name);

  const std::string& name() const { return name_; }
  /// Sets a float property.
  void SetFloat(int id, float value) { floats_[id] = value; }
  void SetFloat(std::string_view name, float value) { SetFloat(PropertyToID(name), value); }
  /// A float property, or 0 when it was never set.
  float GetFloat(int id) const;
  float GetFloat(std::string_view name) const { return GetFloat(PropertyToID(name)); }
  bool HasProperty(int id) const { return floats_.count(id) != 0; }

  const Shader& shader() const { return shader_; }
  void SetShader(Shader shader) { shader_ = std::move(shader); }

 private:
  std::string name_;
  Shader shader_;
  std::unordered_map<int, float> floats_;
};

using MaterialPtr = std::shared_ptr<Material>;

}  // namespace engine
