#pragma once
// A handle to a loaded (or once loaded) scene. Copies are cheap; a handle whose scene has been
// unloaded reads as invalid.
#include <string>
#include <vector>

namespace engine {

class GameObject;

enum class LoadSceneMode { Single, Additive };

class Scene {
 public:
  Scene() = default;
  explicit Scene(int handle) : handle_(handle) {}

  /// The scene's registered name ("" when invalid).
  std::string name() const;
  /// True while the scene is loaded.
  bool isLoaded() const;
  /// True when the handle names a scene that exists (loading or loaded).
  bool IsValid() const;
  /// The scene's root objects in sibling order.
  std::vector<GameObject*> GetRootGameObjects() const;
  int rootCount() const;
  int handle() const { return handle_; }

  bool operator==(const Scene&) const = default;

 private:
  int handle_ = 0;
};

}  // namespace engine
