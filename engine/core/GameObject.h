#pragma once
// A node of a scene: a name, an active switch, a layer and tag, a transform, components and
// children. An object owns its components and its children.
#include <memory>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"

namespace engine {

class GameObject final : public Object {
 public:
  /// Creates an object under `parent`, or as a root of the scene being built (else the active scene).
  static GameObject* Create(std::string name = "GameObject", Transform* parent = nullptr);
  ~GameObject() override;

  /// The object's transform (always its first component).
  Transform* transform() const { return transform_; }
  /// The scene this object belongs to.
  Scene scene() const;

  /// The object's own active switch.
  bool activeSelf() const { return activeSelf_; }
  /// Active itself and every ancestor active, and its scene loaded.
  bool activeInHierarchy() const { return activeInHierarchy_; }
  /// Switches the object; lifecycle callbacks run for the subtree whose effective state changes.
  void SetActive(bool value);

  int layer() const { return layer_; }
  void SetLayer(int layer) { layer_ = layer; }
  const std::string& tag() const { return tag_; }
  void SetTag(std::string tag) { tag_ = std::move(tag); }
  bool CompareTag(const std::string& t) const { return tag_ == t; }

  /// Adds a component; its creation step runs at once when the object is active.
  /// Adding a Transform subclass replaces the object's transform (keeping its local values).
  template <class T, class... Args>
  T* AddComponent(Args&&... args) {
    static_assert(std::is_base_of_v<Component, T>);
    auto comp = std::make_unique<T>(std::forward<Args>(args)...);
    T* raw = comp.get();
    if constexpr (std::is_base_of_v<Transform, T>) {
      ReplaceTransform(std::move(comp));
    } else {
      Attach(std::move(comp));
    }
    return raw;
  }
  /// First component of type T, or nullptr.
  template <class T>
  T* GetComponent() const {
    for (auto& c : components_)
      if (auto* t = dynamic_cast<T*>(c.get()); t && !c->IsDestroyRequested()) return t;
    return nullptr;
  }
  /// Every component of type T on this object.
  template <class T>
  std::vector<T*> GetComponents() const {
    std::vector<T*> out;
    for (auto& c : components_)
      if (auto* t = dynamic_cast<T*>(c.get()); t && !c->IsDestroyRequested()) out.push_back(t);
    return out;
  }
  /// First T on this object or below it (depth first); inactive objects only when asked.
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const {
    if (!includeInactive && !activeInHierarchy_) return nullptr;
    if (auto* t = GetComponent<T>()) return t;
    for (auto& ch : children_)
      if (auto* t = ch->GetComponentInChildren<T>(includeInactive)) return t;
    return nullptr;
  }
  /// Every T on this object and below it.
  template <class T>
  std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
    std::vector<T*> out;
    CollectInChildren<T>(out, includeInactive);
    return out;
  }
  /// First T on this object or an ancestor.
  template <class T>
  T* GetComponentInParent() const {
    for (const GameObject* g = this; g; g = g->parent_)
      if (auto* t = g->GetComponent<T>()) return t;
    return nullptr;
  }
  /// All components, in the order they were added.
  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

  /// First active object with this name in the loaded scenes, or nullptr.
  static GameObject* Find(const std::string& name);
  /// Keeps a root object (or the root of this object) alive across single scene loads.
  static void DontDestroyOnLoad(GameObject* obj);

  /// Instance identity of the template this object was built from (0 when none).
  int sourcePrefab() const { return sourcePrefab_; }

  // Hierarchy internals, used by Transform.
  GameObject* parentObject() const { return parent_; }
  const std::vector<std::unique_ptr<GameObject>>& children() const { return children_; }

 protected:
  void DestroyNow() override;

 private:
  friend class Transform;
  friend class Lifecycle;
  friend class SceneManager;
  friend class Prefab;
  friend class DestroyBatch;
  explicit GameObject(std::string name);
  /// Create with the construction flag set from the start (templates build asleep).
  static GameObject* CreateInternal(std::string name, Transform* parent, bool constructing);

  void Attach(std::unique_ptr<Component> comp);
  void ReplaceTransform(std::unique_ptr<Transform> t);
  void RemoveComponent(Component* c);
  /// Takes the object out of its parent or scene and deletes it (callbacks already ran).
  /// Inside a destroy batch the removal is collected and done for all objects at once.
  void Detach();
  /// The list (parent's children or scene roots) that owns this object.
  std::vector<std::unique_ptr<GameObject>>* Container();
  /// Moves ownership of this object to a new container (parent children list or scene roots).
  std::unique_ptr<GameObject> TakeFromContainer();
  void SetSceneRecursive(int handle);
  template <class T>
  void CollectInChildren(std::vector<T*>& out, bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy_) return;
    for (auto& c : components_)
      if (auto* t = dynamic_cast<T*>(c.get()); t && !c->IsDestroyRequested()) out.push_back(t);
    for (auto& ch : children_) ch->template CollectInChildren<T>(out, includeInactive);
  }
  /// Effective activity the object should have given its parent, scene and own switch.
  bool ShouldBeActive() const;

  std::vector<std::unique_ptr<Component>> components_;
  std::vector<std::unique_ptr<GameObject>> children_;
  GameObject* parent_ = nullptr;
  Transform* transform_ = nullptr;
  int sceneHandle_ = 0;
  int layer_ = 0;
  std::string tag_ = "Untagged";
  bool activeSelf_ = true;
  bool activeInHierarchy_ = false;
  int sourcePrefab_ = 0;
  bool constructing_ = false;
  bool detachPending_ = false;  // destroyed inside a batch; removed when the batch ends  // built by a template or scene builder; wakes when the build ends
};

}  // namespace engine
