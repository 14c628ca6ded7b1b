#pragma once
// Base of every engine object (game objects, components, templates).
// Each object owns a slot in a process-wide table; Ref<T> handles read the slot with a
// generation check, which is how a destroyed object reads as "null" everywhere at once.
#include <cstdint>
#include <string>
#include <vector>

namespace engine {

class Object;

namespace detail {
struct ObjectSlot {
  Object* ptr = nullptr;
  uint32_t generation = 1;  // generation 0 never names a live object, so a default Ref is empty
};
/// The slot table shared by all objects of the process (main thread only).
std::vector<ObjectSlot>& ObjectSlots();
/// Object at (index, generation), or nullptr when that object is gone.
inline Object* LookupObject(uint32_t index, uint32_t generation) {
  auto& slots = ObjectSlots();
  if (generation == 0 || index >= slots.size()) return nullptr;
  const ObjectSlot& s = slots[index];
  return s.generation == generation ? s.ptr : nullptr;
}
}  // namespace detail

class Object {
 public:
  Object();
  explicit Object(std::string name);
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;
  virtual ~Object();

  /// Unique, never reused identity of this object within the process.
  int GetInstanceID() const { return instanceId_; }
  /// The object's name.
  const std::string& name() const { return name_; }
  /// Renames the object.
  void SetName(std::string name) { name_ = std::move(name); }
  /// True once Destroy was requested (the object still exists until the end of the frame).
  bool IsDestroyRequested() const { return destroyRequested_; }

  /// Destroys the object at the end of the current frame (or after `delay` seconds of game time).
  static void Destroy(Object* obj, float delay = 0.0f);
  /// Destroys the object at once: lifecycle callbacks run inside this call.
  static void DestroyImmediate(Object* obj);

  uint32_t SlotIndex() const { return slot_; }
  uint32_t SlotGeneration() const { return generation_; }

 protected:
  /// Subclasses that own their lifetime differently (game objects, components) implement the
  /// actual teardown; a plain Object is simply deleted by its owner.
  virtual void DestroyNow();
  friend class App;

 private:
  void Register();

  uint32_t slot_ = 0;
  uint32_t generation_ = 0;
  int instanceId_ = 0;
  bool destroyRequested_ = false;
  std::string name_;
};

}  // namespace engine
