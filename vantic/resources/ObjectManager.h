#pragma once
// Makes and destroys scene objects. Templates are engine::Prefabs; a template whose tree
// carries ObjectPool on its root is recycled: destroying a copy parks it (inactive, under the
// object "ObjectPool") and the next Instantiate of that template takes it back, first in, first
// out, with the template's transform values restored.
//
//   GameObject* fx = ObjectManager::Instantiate(sparkle, offset);
//   ...
//   ObjectManager::Destroy(fx);   // parked when the template is pooled, else destroyed
#include <deque>
#include <string>
#include <unordered_map>

#include "engine/core/GameObject.h"
#include "engine/core/Prefab.h"
#include "engine/core/Quaternion.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector3.h"
#include "vantic/resources/ObjectPool.h"

namespace Vantic {

class ObjectManager {
 public:
  /// The object "ObjectPool" that parents parked copies (made again when it is gone).
  static engine::GameObject* RootPoolObject();

  /// A new empty object under `parent` (a root when none) with an identity transform; it takes
  /// the parent's layer when that is not 0.
  static engine::GameObject* Create(const std::string& name, engine::Transform* parent = nullptr);

  /// A copy of `original` (nullptr when there is none): a parked copy when the template is
  /// pooled and one waits, else a fresh one named after the template. Its local position is the
  /// template's plus `localPosOffset`, rotation and scale the template's; an interface object
  /// gets anchored position (0, 0). Under a parent whose layer is not 0 the copy and all its
  /// descendants take that layer.
  static engine::GameObject* Instantiate(const engine::Prefab* original);
  static engine::GameObject* Instantiate(const engine::Prefab* original, engine::Transform* parent);
  static engine::GameObject* Instantiate(const engine::Prefab* original, engine::Vector3 localPosOffset);
  static engine::GameObject* Instantiate(const engine::Prefab* original, engine::Vector3 localPosOffset,
                                         engine::Transform* parent);

  /// Parks a pooled copy; destroys anything else at the end of the frame.
  static void Destroy(engine::GameObject* obj);
  /// Parks a pooled copy; destroys anything else at once.
  static void DestroyImmediate(engine::GameObject* obj);

  /// Forgets the queue of parked copies of a template (the copies themselves stay).
  static void ClearPool(int templateId);
  /// Number of copies of a template waiting in its queue (destroyed ones included until they
  /// are skipped).
  static size_t ParkedCount(int templateId);

 private:
  // The template's own transform values, read from a fresh copy, so a recycled copy (moved,
  // scaled, re-parented while in use) gets them back.
  struct TemplateInfo {
    engine::Vector3 localPosition;
    engine::Quaternion localRotation;
    engine::Vector3 localScale{1, 1, 1};
    bool pooled = false;
  };
  static engine::GameObject* TakeParked(int templateId);
  static void Release(engine::GameObject* obj, bool immediate);

  inline static engine::Ref<engine::GameObject> rootPoolObject_;
  inline static std::unordered_map<int, std::deque<engine::Ref<ObjectPool>>> objectPool_;
  inline static std::unordered_map<int, TemplateInfo> templates_;
};

}  // namespace Vantic
