#pragma once
// Position, rotation and scale of an object, and its place in the hierarchy.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Matrix4x4.h"
#include "engine/core/Quaternion.h"
#include "engine/core/Vector3.h"

namespace engine {

class Transform : public Component {
 public:
  Transform();
  ~Transform() override;

  // --- local space ---
  Vector3 localPosition() const { return localPosition_; }
  void SetLocalPosition(Vector3 p) { localPosition_ = p; Changed(); }
  Vector3 localScale() const { return localScale_; }
  void SetLocalScale(Vector3 s) { localScale_ = s; Changed(); }
  /// Local rotation as Euler angles in degrees (as last set, not renormalised).
  Vector3 localEulerAngles() const { return localEuler_; }
  void SetLocalEulerAngles(Vector3 e);
  Quaternion localRotation() const { return localRotation_; }
  void SetLocalRotation(Quaternion q);

  // --- world space ---
  /// World position.
  Vector3 position() const;
  /// Moves the object so that its world position is p.
  void SetPosition(Vector3 p);
  /// World rotation.
  Quaternion rotation() const;
  void SetRotation(Quaternion q);
  /// World rotation as Euler angles in degrees.
  Vector3 eulerAngles() const { return rotation().eulerAngles(); }
  void SetEulerAngles(Vector3 e) { SetRotation(Quaternion::Euler(e)); }
  /// Product of the scales up the hierarchy (ignores rotation skew).
  Vector3 lossyScale() const;

  /// Local-to-world matrix of this object.
  Matrix4x4 localToWorldMatrix() const;
  /// World-to-local matrix of this object.
  Matrix4x4 worldToLocalMatrix() const { return localToWorldMatrix().Inverse(); }
  /// Point from this object's local space into world space.
  Vector3 TransformPoint(Vector3 p) const { return localToWorldMatrix().MultiplyPoint(p); }
  /// Point from world space into this object's local space.
  Vector3 InverseTransformPoint(Vector3 p) const { return worldToLocalMatrix().MultiplyPoint(p); }
  /// Moves by `delta` in world space.
  void Translate(Vector3 delta) { SetPosition(position() + delta); }

  // --- hierarchy ---
  /// Parent transform, or nullptr for a scene root.
  Transform* parent() const;
  /// Re-parents; with worldPositionStays the world position, rotation and scale are kept.
  void SetParent(Transform* newParent, bool worldPositionStays = true);
  int childCount() const;
  /// Child at index, or nullptr outside the range.
  Transform* GetChild(int index) const;
  /// Index among the siblings (scene roots count as siblings of each other).
  int GetSiblingIndex() const;
  /// Moves among the siblings; out-of-range values clamp to the ends.
  void SetSiblingIndex(int index);
  void SetAsFirstSibling() { SetSiblingIndex(0); }
  void SetAsLastSibling() { SetSiblingIndex(1 << 30); }
  /// Direct child by name, or a path "a/b/c" of names; nullptr when absent.
  Transform* Find(const std::string& path) const;
  /// True when this is `other` or lies below it.
  bool IsChildOf(const Transform* other) const;
  /// Top of this object's hierarchy.
  Transform* root() const;
  /// Incremented on every local change of this transform; lets caches detect movement.
  uint32_t version() const { return version_; }

 protected:
  /// Hook for subclasses (rectangle transforms) that keep derived state.
  virtual void OnTransformChanged() {}

 private:
  friend class GameObject;
  void Changed() { ++version_; OnTransformChanged(); }
  Vector3 localPosition_{};
  Vector3 localScale_{1, 1, 1};
  Vector3 localEuler_{};
  Quaternion localRotation_{};
  uint32_t version_ = 0;
};

}  // namespace engine
