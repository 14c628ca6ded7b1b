/*
 * Hands out copies of templates and takes them back, reusing those whose root carries ObjectPool.
 * Instantiate first asks TakeParked for a waiting copy and otherwise builds one, noting the
 * template's transform in templates_; Release puts the copy into the queue of its template in
 * objectPool_. The template's instance ID links the two tables and the copy's ObjectPool, so a
 * copy without that ID is destroyed instead of parked.
 */
#include "vantic/resources/ObjectManager.h"

#include "engine/ui/RectTransform.h"
#include "vantic/core/SceneObjectExtension.h"

namespace Vantic {

using engine::GameObject;
using engine::Transform;
using engine::Vector3;

GameObject* ObjectManager::RootPoolObject() {
  if (!rootPoolObject_) rootPoolObject_ = GameObject::Create("ObjectPool");
  return rootPoolObject_.Get();
}

GameObject* ObjectManager::Create(const std::string& name, Transform* parent) {
  GameObject* obj = GameObject::Create(name, parent);
  Transform* t = obj->transform();
  t->SetLocalPosition(Vector3::zero());
  t->SetLocalEulerAngles(Vector3::zero());
  t->SetLocalScale(Vector3::one());
  if (parent && parent->gameObject()->layer() != 0) obj->SetLayer(parent->gameObject()->layer());
  return obj;
}

GameObject* ObjectManager::Instantiate(const engine::Prefab* original) {
  return Instantiate(original, Vector3::zero(), nullptr);
}

GameObject* ObjectManager::Instantiate(const engine::Prefab* original, Transform* parent) {
  return Instantiate(original, Vector3::zero(), parent);
}

GameObject* ObjectManager::Instantiate(const engine::Prefab* original, Vector3 localPosOffset) {
  return Instantiate(original, localPosOffset, nullptr);
}

GameObject* ObjectManager::TakeParked(int templateId) {
  auto it = objectPool_.find(templateId);
  if (it == objectPool_.end()) return nullptr;
  auto& queue = it->second;
  while (!queue.empty()) {
    // The entry leaves the queue before it is tested, so a dead copy is dropped for good and the
    // search goes on to the next one.
    engine::Ref<ObjectPool> pool = queue.front();
    queue.pop_front();
    // A parked copy can be destroyed meanwhile (with its scene, or by hand): skip it.
    if (pool && !pool->IsDestroyRequested() && !pool->gameObject()->IsDestroyRequested()) {
      pool->parked_ = false;
      return pool->gameObject();
    }
  }
  return nullptr;
}

GameObject* ObjectManager::Instantiate(const engine::Prefab* original, Vector3 localPosOffset, Transform* parent) {
  if (!original) return nullptr;
  const int key = original->GetInstanceID();
  GameObject* obj = nullptr;
  // A template is known to be pooled only after its first fresh copy, so the first call always
  // builds one.
  if (auto it = templates_.find(key); it != templates_.end() && it->second.pooled) obj = TakeParked(key);
  const bool recycled = obj != nullptr;
  if (recycled) {
    obj->transform()->SetParent(parent, false);
  } else {
    obj = original->Instantiate(parent);
    if (!obj) return nullptr;
    obj->SetName(original->name());
    Transform* t = obj->transform();
    ObjectPool* pool = obj->GetComponent<ObjectPool>();
    // Read before the offset is applied, so the table holds the template's own values and not
    // those of this copy.
    templates_[key] = TemplateInfo{t->localPosition(), t->localRotation(), t->localScale(), pool != nullptr};
    if (pool) pool->SetTemplateID(key);
  }
  const TemplateInfo& info = templates_[key];
  Transform* t = obj->transform();
  // Computed from the stored values, not from where the copy stands, so offsets do not add up over
  // reuse: template (1, 2, 0) with offset (0, 3, 0) gives (1, 5, 0) each time.
  t->SetLocalPosition(info.localPosition + localPosOffset);
  t->SetLocalRotation(info.localRotation);
  t->SetLocalScale(info.localScale);
  if (auto* rt = dynamic_cast<engine::RectTransform*>(t)) rt->SetAnchoredPosition(engine::Vector2::zero());
  if (parent && parent->gameObject()->layer() != 0)
    Extensions::SceneObjectExtension::SetLayer(obj, parent->gameObject()->layer(), true);
  // Woken last, so its enable step sees where it is and how it stands.
  if (recycled) obj->SetActive(true);
  return obj;
}

void ObjectManager::Release(GameObject* obj, bool immediate) {
  if (!obj) return;
  ObjectPool* pool = obj->GetComponent<ObjectPool>();
  // A copy no template owns could never be handed out again: parking it would only keep it.
  if (!pool || pool->TemplateID() == 0) {
    if (immediate)
      engine::Object::DestroyImmediate(obj);
    else
      engine::Object::Destroy(obj);
    return;
  }
  // Parking twice would queue the copy twice and hand one object to two users.
  if (pool->parked_) return;
  // A pooled copy is parked whatever `immediate` says; the flag matters only for copies that are
  // destroyed.
  obj->transform()->SetParent(RootPoolObject()->transform(), false);
  obj->SetActive(false);
  // Added at the back while TakeParked reads from the front, so the copy parked longest is reused
  // first.
  objectPool_[pool->TemplateID()].push_back(pool);
  pool->parked_ = true;
}

void ObjectManager::Destroy(GameObject* obj) { Release(obj, false); }

void ObjectManager::DestroyImmediate(GameObject* obj) { Release(obj, true); }

void ObjectManager::ClearPool(int templateId) { objectPool_.erase(templateId); }

size_t ObjectManager::ParkedCount(int templateId) {
  // Looked up with find, so asking about an unknown template does not create an empty queue.
  auto it = objectPool_.find(templateId);
  return it == objectPool_.end() ? 0 : it->second.size();
}

}  // namespace Vantic
