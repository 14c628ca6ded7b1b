/*
 * Builds scene nodes, moves them between owners and takes them apart. An attached object sits in
 * one unique_ptr list, its parent's children_ or its scene's roots, which Container looks up.
 * Creation, switching and moves end in Lifecycle::Refresh, which compares ShouldBeActive with the
 * cached activeInHierarchy_ and runs callbacks only when they differ, so parent_ and sceneHandle_
 * must be right before that call.
 */
#include "engine/core/GameObject.h"

#include <algorithm>

#include "engine/core/App.h"
#include "engine/core/Debug.h"
#include "engine/core/DestroyBatch.h"
#include "engine/core/Lifecycle.h"
#include "engine/core/SceneSystem.h"

namespace engine {

// The transform takes slot 0 of components_, the slot ReplaceTransform later overwrites.
GameObject::GameObject(std::string name) : Object(std::move(name)) {
  auto t = std::make_unique<Transform>();
  t->gameObject_ = this;
  transform_ = t.get();
  components_.push_back(std::move(t));
}

GameObject::~GameObject() {
  // Children first, then components in reverse order of addition.
  children_.clear();
  while (!components_.empty()) components_.pop_back();
}

GameObject* GameObject::Create(std::string name, Transform* parent) { return CreateInternal(std::move(name), parent, false); }

GameObject* GameObject::CreateInternal(std::string name, Transform* parent, bool constructing) {
  SceneSystem& ss = App::Require().scenes();
  std::unique_ptr<GameObject> obj(new GameObject(std::move(name)));
  GameObject* raw = obj.get();
  raw->constructing_ = constructing;
  if (parent) {
    GameObject* p = parent->gameObject();
    raw->parent_ = p;
    raw->sceneHandle_ = p->sceneHandle_;
    p->children_.push_back(std::move(obj));
  } else {
    SceneData& sd = ss.TargetForNewRoots();
    raw->sceneHandle_ = sd.handle;
    sd.roots.push_back(std::move(obj));
  }
  // Runs last because ShouldBeActive needs the parent or scene handle. With constructing set, the
  // object stays asleep even under an active parent.
  Lifecycle::Refresh(raw);
  return raw;
}

Scene GameObject::scene() const {
  const GameObject* g = this;
  while (g->parent_) g = g->parent_;
  return Scene(g->sceneHandle_);
}

bool GameObject::ShouldBeActive() const {
  if (!activeSelf_ || constructing_) return false;
  // Reads the parent's cached flag instead of walking up, so a parent's flag must be updated
  // before its children are asked.
  if (parent_) return parent_->activeInHierarchy_;
  App* app = App::Current();
  if (!app) return false;
  SceneData* sd = app->scenes().Find(sceneHandle_);
  return sd && sd->loaded;
}

void GameObject::SetActive(bool value) {
  if (activeSelf_ == value) return;
  activeSelf_ = value;
  Lifecycle::Refresh(this);
}

void GameObject::Attach(std::unique_ptr<Component> comp) {
  Component* raw = comp.get();
  raw->gameObject_ = this;
  components_.push_back(std::move(comp));
  Lifecycle::ComponentAdded(raw);
}

void GameObject::ReplaceTransform(std::unique_ptr<Transform> t) {
  Transform* old = transform_;
  t->gameObject_ = this;
  t->localPosition_ = old->localPosition_;
  t->localScale_ = old->localScale_;
  t->localEuler_ = old->localEuler_;
  t->localRotation_ = old->localRotation_;
  Transform* raw = t.get();
  // Switched before the assignment below frees the old transform, so transform_ does not dangle in
  // between.
  transform_ = raw;
  components_[0] = std::move(t);  // the old transform is deleted; its handles read empty
  Lifecycle::ComponentAdded(raw);
}

void GameObject::RemoveComponent(Component* c) {
  auto it = std::find_if(components_.begin(), components_.end(), [c](auto& p) { return p.get() == c; });
  if (it != components_.end()) components_.erase(it);
}

std::vector<std::unique_ptr<GameObject>>* GameObject::Container() {
  if (parent_) return &parent_->children_;
  if (App* app = App::Current())
    if (SceneData* sd = app->scenes().Find(sceneHandle_)) return &sd->roots;
  return nullptr;
}

// Hands ownership to the caller, or returns null when no list holds the object. parent_ and
// sceneHandle_ keep their old values.
std::unique_ptr<GameObject> GameObject::TakeFromContainer() {
  std::vector<std::unique_ptr<GameObject>>* list = Container();
  if (!list) return nullptr;
  auto it = std::find_if(list->begin(), list->end(), [this](auto& p) { return p.get() == this; });
  if (it == list->end()) return nullptr;
  std::unique_ptr<GameObject> self = std::move(*it);
  list->erase(it);
  return self;
}

void GameObject::SetSceneRecursive(int handle) {
  sceneHandle_ = handle;
  for (auto& c : children_) c->SetSceneRecursive(handle);
}

void GameObject::Detach() {
  // In a batch the object stays in its list, marked detachPending_, until the outermost batch
  // closes. Outside one it is gone when this method returns.
  if (DestroyBatch::Add(this)) return;
  std::unique_ptr<GameObject> self = TakeFromContainer();
  // `self` (and with it this object, its children and components) is deleted here.
}

void GameObject::DestroyNow() { Lifecycle::DestroyGameObject(this); }

GameObject* GameObject::Find(const std::string& name) {
  App* app = App::Current();
  if (!app) return nullptr;
  std::function<GameObject*(GameObject*)> walk = [&](GameObject* g) -> GameObject* {
    // An inactive node hides its whole subtree from the search. A match is tested before its
    // children, so a parent wins over a child of the same name.
    if (!g->activeInHierarchy_) return nullptr;
    if (g->name() == name) return g;
    for (auto& c : g->children_)
      if (auto* r = walk(c.get())) return r;
    return nullptr;
  };
  for (SceneData* sd : app->scenes().AllScenes())
    for (auto& r : sd->roots)
      if (auto* f = walk(r.get())) return f;
  return nullptr;
}

void GameObject::DontDestroyOnLoad(GameObject* obj) {
  if (!obj) return;
  if (obj->parent_) {
    Debug::LogWarning("DontDestroyOnLoad only works for root objects; applying it to the root");
    while (obj->parent_) obj = obj->parent_;
  }
  SceneSystem& ss = App::Require().scenes();
  SceneData& p = ss.Persistent();
  if (obj->sceneHandle_ == p.handle) return;
  auto self = obj->TakeFromContainer();
  if (!self) return;
  // The handles change before Refresh, which looks the scene up by them. If the object was active
  // and still should be, no callbacks run.
  obj->SetSceneRecursive(p.handle);
  p.roots.push_back(std::move(self));
  Lifecycle::Refresh(obj);
}

}  // namespace engine
