#include "engine/core/Object.h"

#include "engine/core/App.h"

namespace engine {

namespace detail {
std::vector<ObjectSlot>& ObjectSlots() {
  static std::vector<ObjectSlot> slots;
  return slots;
}
namespace {
std::vector<uint32_t>& FreeSlots() {
  static std::vector<uint32_t> free;
  return free;
}
int NextInstanceId() {
  static int next = 0;
  // Negative ids like the platform's scene objects; never reused.
  return --next;
}
void ReleaseSlot(uint32_t index) {
  auto& s = ObjectSlots()[index];
  s.ptr = nullptr;
  // Bumping the generation empties every Ref to the old occupant.
  if (++s.generation == 0) s.generation = 1;
  FreeSlots().push_back(index);
}
}  // namespace
}  // namespace detail

Object::Object() { Register(); }

Object::Object(std::string name) : name_(std::move(name)) { Register(); }

void Object::Register() {
  auto& slots = detail::ObjectSlots();
  auto& free = detail::FreeSlots();
  if (!free.empty()) {
    slot_ = free.back();
    free.pop_back();
  } else {
    slot_ = static_cast<uint32_t>(slots.size());
    slots.push_back({});
  }
  slots[slot_].ptr = this;
  generation_ = slots[slot_].generation;
  instanceId_ = detail::NextInstanceId();
}

Object::~Object() {
  auto& slots = detail::ObjectSlots();
  if (slot_ < slots.size() && slots[slot_].ptr == this) detail::ReleaseSlot(slot_);
}

void Object::DestroyNow() {
  // A plain object is owned elsewhere; destroying it only makes every handle read empty.
  auto& slots = detail::ObjectSlots();
  if (slots[slot_].ptr == this) detail::ReleaseSlot(slot_);
}

void Object::Destroy(Object* obj, float delay) {
  if (!obj) return;
  if (App* app = App::Current()) {
    obj->destroyRequested_ = true;
    app->RequestDestroy(obj, delay);
  } else {
    DestroyImmediate(obj);
  }
}

void Object::DestroyImmediate(Object* obj) {
  if (!obj) return;
  obj->destroyRequested_ = true;
  obj->DestroyNow();
}

}  // namespace engine
