/*
 * Keeps position, rotation and scale relative to the parent and works out world values by walking
 * up the parents on each call, with no cache. The world setters convert to local values and go
 * through the local setters, which end in Changed. Re-parenting moves the owning unique_ptr
 * between child lists and scene root lists, so a change of place is also a change of owner.
 */
#include "engine/core/Transform.h"

#include <algorithm>
#include <sstream>

#include "engine/core/App.h"
#include "engine/core/GameObject.h"
#include "engine/core/Lifecycle.h"
#include "engine/core/SceneSystem.h"

namespace engine {

Transform::Transform() = default;
Transform::~Transform() = default;

void Transform::SetLocalEulerAngles(Vector3 e) {
  // Stored as given, so 370 degrees reads back as 370; SetLocalRotation instead derives the angles
  // from the quaternion.
  localEuler_ = e;
  localRotation_ = Quaternion::Euler(e);
  Changed();
}

void Transform::SetLocalRotation(Quaternion q) {
  localRotation_ = q;
  localEuler_ = q.eulerAngles();
  Changed();
}

Transform* Transform::parent() const {
  GameObject* p = gameObject()->parentObject();
  return p ? p->transform() : nullptr;
}

Matrix4x4 Transform::localToWorldMatrix() const {
  Matrix4x4 local = Matrix4x4::TRS(localPosition_, localRotation_, localScale_);
  Transform* p = parent();
  return p ? p->localToWorldMatrix() * local : local;
}

Vector3 Transform::position() const {
  Transform* p = parent();
  // Just the parent's matrix is needed, since an object's own rotation and scale do not move its
  // origin.
  return p ? p->localToWorldMatrix().MultiplyPoint(localPosition_) : localPosition_;
}

void Transform::SetPosition(Vector3 pos) {
  Transform* p = parent();
  // With an unrotated, unscaled parent at world x = 10, a world x of 12 becomes a local x of 2.
  SetLocalPosition(p ? p->worldToLocalMatrix().MultiplyPoint(pos) : pos);
}

Quaternion Transform::rotation() const {
  Transform* p = parent();
  return p ? p->rotation() * localRotation_ : localRotation_;
}

void Transform::SetRotation(Quaternion q) {
  Transform* p = parent();
  // World rotation is parent times local, so the parent's inverse goes on the left; quaternion
  // products do not commute.
  SetLocalRotation(p ? p->rotation().Inverse() * q : q);
}

Vector3 Transform::lossyScale() const {
  Transform* p = parent();
  return p ? Vector3::Scale(p->lossyScale(), localScale_) : localScale_;
}

void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
  GameObject* self = gameObject();
  GameObject* np = newParent ? newParent->gameObject() : nullptr;
  if (np == self->parentObject()) return;
  if (newParent && newParent->IsChildOf(this)) return;  // would make a cycle
  // Read before the move, because all three depend on the old parent.
  Vector3 wp = position();
  Quaternion wr = rotation();
  Vector3 ws = lossyScale();

  auto owned = self->TakeFromContainer();
  if (!owned) return;
  if (np) {
    self->parent_ = np;
    self->SetSceneRecursive(np->sceneHandle_);
    np->children_.push_back(std::move(owned));
  } else {
    // A new root stays in the scene it was in.
    int handle = self->scene().handle();
    self->parent_ = nullptr;
    SceneData* sd = App::Require().scenes().Find(handle);
    if (!sd) sd = &App::Require().scenes().TargetForNewRoots();
    self->SetSceneRecursive(sd->handle);
    sd->roots.push_back(std::move(owned));
  }
  if (worldPositionStays) {
    SetPosition(wp);
    SetRotation(wr);
    Transform* p = parent();
    Vector3 ps = p ? p->lossyScale() : Vector3::one();
    // A world scale of 6 under a parent scale of 2 gives a local 3. A zero parent scale has no
    // quotient, so the world value is used as it is.
    auto div = [](float a, float b) { return b != 0 ? a / b : a; };
    SetLocalScale({div(ws.x, ps.x), div(ws.y, ps.y), div(ws.z, ps.z)});
  } else {
    Changed();
  }
  // Comes last, when parent, scene and local values are final.
  Lifecycle::Refresh(self);
}

int Transform::childCount() const { return static_cast<int>(gameObject()->children().size()); }

Transform* Transform::GetChild(int index) const {
  auto& ch = gameObject()->children();
  if (index < 0 || index >= static_cast<int>(ch.size())) return nullptr;
  return ch[static_cast<size_t>(index)]->transform();
}

namespace {
std::vector<std::unique_ptr<GameObject>>* SiblingList(GameObject* g) {
  if (g->parentObject()) return const_cast<std::vector<std::unique_ptr<GameObject>>*>(&g->parentObject()->children());
  SceneData* sd = App::Require().scenes().Find(g->scene().handle());
  return sd ? &sd->roots : nullptr;
}
}  // namespace

int Transform::GetSiblingIndex() const {
  auto* list = SiblingList(gameObject());
  if (!list) return 0;
  for (size_t i = 0; i < list->size(); ++i)
    if ((*list)[i].get() == gameObject()) return static_cast<int>(i);
  return 0;
}

void Transform::SetSiblingIndex(int index) {
  auto* list = SiblingList(gameObject());
  if (!list || list->empty()) return;
  int cur = GetSiblingIndex();
  int n = static_cast<int>(list->size());
  // SetAsLastSibling relies on this clamp: its 1 << 30 becomes n - 1.
  index = std::clamp(index, 0, n - 1);
  if (index == cur) return;
  auto item = std::move((*list)[static_cast<size_t>(cur)]);
  list->erase(list->begin() + cur);
  // The index counts positions after the removal: moving A to 2 in A B C D first leaves B C D,
  // then gives B C A D.
  list->insert(list->begin() + index, std::move(item));
  Changed();
}

Transform* Transform::Find(const std::string& path) const {
  const Transform* cur = this;
  std::stringstream ss(path);
  std::string part;
  while (std::getline(ss, part, '/')) {
    // Leading or doubled slashes are ignored, and an empty path returns this transform.
    if (part.empty()) continue;
    const Transform* next = nullptr;
    for (auto& c : cur->gameObject()->children())
      if (c->name() == part) {
        next = c->transform();
        break;
      }
    if (!next) return nullptr;
    cur = next;
  }
  return const_cast<Transform*>(cur);
}

bool Transform::IsChildOf(const Transform* other) const {
  for (const Transform* t = this; t; t = t->parent())
    if (t == other) return true;
  return false;
}

Transform* Transform::root() const {
  const Transform* t = this;
  while (t->parent()) t = t->parent();
  return const_cast<Transform*>(t);
}

}  // namespace engine
