/*
 * Tracks enabled cameras in one process-wide list and converts points between world and screen.
 * OnEnable adds a camera and OnDisable removes it, while lookups also drop references that have
 * gone null. Both conversions scale by pixelsPerUnit and undo each other as long as the camera and
 * screen stay unchanged.
 */
#include "engine/render/Camera.h"

#include <algorithm>

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Screen.h"

namespace engine {

namespace {
std::vector<Ref<Camera>>& Enabled() {
  static std::vector<Ref<Camera>> cams;
  return cams;
}
}  // namespace

std::vector<Camera*> Camera::allCameras() {
  auto& list = Enabled();
  std::erase_if(list, [](const Ref<Camera>& c) { return !c; });
  std::vector<Camera*> out;
  out.reserve(list.size());
  for (auto& c : list) out.push_back(c.Get());
  return out;
}

Camera* Camera::main() {
  auto all = allCameras();
  for (Camera* c : all)
    if (c->CompareTag("MainCamera")) return c;
  return all.empty() ? nullptr : all.front();
}

void Camera::OnEnable() {
  auto& list = Enabled();
  // Enabling again must not list a camera twice.
  if (std::find(list.begin(), list.end(), Ref<Camera>(this)) == list.end()) list.emplace_back(this);
}

void Camera::OnDisable() {
  auto& list = Enabled();
  std::erase_if(list, [this](const Ref<Camera>& c) { return !c || c.Get() == this; });
}

void Camera::SetOrthographicSize(float size) {
  // Written as a negation so that NaN is refused too; zero would make pixelsPerUnit divide by
  // zero.
  if (!(size > 0)) {
    Debug::LogErrorFormat("camera '{}': orthographic size must be positive, not {}", gameObject()->name(), size);
    return;
  }
  orthographicSize_ = size;
}

int Camera::pixelWidth() const { return Screen::width(); }
int Camera::pixelHeight() const { return Screen::height(); }
float Camera::aspect() const { return static_cast<float>(pixelWidth()) / static_cast<float>(pixelHeight()); }
// Size 5 on a screen 1080 high: 1080 / 10 = 108.
float Camera::pixelsPerUnit() const { return static_cast<float>(pixelHeight()) / (2.0f * orthographicSize_); }

// At 1920 x 1080 and size 5, a point 2 right and 1 up of an unrotated camera lands at (960 + 216,
// 540 + 108) = (1176, 648).
Vector3 Camera::WorldToScreenPoint(Vector3 world) const {
  const Transform* t = transform();
  Vector3 rel = t->rotation().Inverse() * (world - t->position());
  float ppu = pixelsPerUnit();
  return {static_cast<float>(pixelWidth()) * 0.5f + rel.x * ppu, static_cast<float>(pixelHeight()) * 0.5f + rel.y * ppu,
          rel.z};
}

Vector3 Camera::ScreenToWorldPoint(Vector3 screen) const {
  const Transform* t = transform();
  float ppu = pixelsPerUnit();
  Vector3 rel{(screen.x - static_cast<float>(pixelWidth()) * 0.5f) / ppu,
              (screen.y - static_cast<float>(pixelHeight()) * 0.5f) / ppu, screen.z};
  return t->position() + t->rotation() * rel;
}

}  // namespace engine
