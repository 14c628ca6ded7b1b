#pragma once
// Null-safe helpers on scene objects. A missing object makes each call do nothing (or return null).
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"

namespace Vantic::Extensions {

class SceneObjectExtension {
 public:
  /// Activates or deactivates the object.
  static void SafeActive(engine::GameObject* obj, bool value) {
    if (obj) obj->SetActive(value);
  }
  /// The same for each element; a missing element is skipped.
  static void SafeActive(const std::vector<engine::GameObject*>* objects, bool value) {
    if (!objects) return;
    for (auto* o : *objects) SafeActive(o, value);
  }
  /// Destroys the first component of kind T (at the end of the frame).
  template <class T>
  static void RemoveComponent(engine::GameObject* obj) {
    if (auto* c = SafeGetComponent<T>(obj)) engine::Object::Destroy(c);
  }
  /// Destroys the first component of kind T at once.
  template <class T>
  static void RemoveComponentImmediate(engine::GameObject* obj) {
    if (auto* c = SafeGetComponent<T>(obj)) engine::Object::DestroyImmediate(c);
  }
  /// Destroys every component of kind T (at the end of the frame).
  template <class T>
  static void RemoveComponents(engine::GameObject* obj) {
    if (!obj) return;
    for (auto* c : obj->GetComponents<T>()) engine::Object::Destroy(c);
  }
  template <class T>
  static T* SafeGetComponent(engine::GameObject* obj) {
    return obj ? obj->GetComponent<T>() : nullptr;
  }
  template <class T>
  static T* SafeGetComponentInChildren(engine::GameObject* obj) {
    return obj ? obj->GetComponentInChildren<T>() : nullptr;
  }
  /// Sets the layer, and with isSetChildren on every descendant (depth first).
  static void SetLayer(engine::GameObject* obj, int layer, bool isSetChildren = true) {
    if (!obj) return;
    obj->SetLayer(layer);
    if (!isSetChildren) return;
    for (auto& c : obj->children()) SetLayer(c.get(), layer, true);
  }
  /// Sets the tag on the object and every descendant.
  static void SetTag(engine::GameObject* obj, const std::string& tagName) {
    if (!obj) return;
    obj->SetTag(tagName);
    for (auto& c : obj->children()) SetTag(c.get(), tagName);
  }
  /// First T on the object or a descendant (inactive ones included) whose object has this name.
  template <class T>
  static T* FindComponentsInChildren(engine::GameObject* obj, const std::string& name) {
    if (!obj) return nullptr;
    for (T* c : obj->GetComponentsInChildren<T>(true))
      if (c->gameObject()->name() == name) return c;
    return nullptr;
  }
  /// Every loaded component implementing interface T.
  template <class T>
  static std::vector<T*> FindObjectOfInterface() {
    return engine::SceneManager::FindObjectsOfInterface<T>();
  }
};

}  // namespace Vantic::Extensions
