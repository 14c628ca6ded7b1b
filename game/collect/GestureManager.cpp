/*
 * Reads the touch at index 0 afresh on each call; the world-position reader builds on the
 * screen-position reader, and the static touchPosition is the one value kept between calls.
 */
#include "game/collect/GestureManager.h"

#include "engine/input/Input.h"
#include "engine/render/Camera.h"

GestureManager::TouchInfo GestureManager::GetTouch() {
  if (engine::Input::touchCount() == 0) return TouchInfo::NONE;
  switch (engine::Input::GetTouch(0).phase) {
    case engine::TouchPhase::Began: return TouchInfo::BEGIN;
    case engine::TouchPhase::Moved: return TouchInfo::MOVED;
    case engine::TouchPhase::Stationary: return TouchInfo::STATIONARY;
    case engine::TouchPhase::Ended: return TouchInfo::ENDED;
    case engine::TouchPhase::Canceled: return TouchInfo::CANCELED;
  }
  return TouchInfo::NONE;
}

engine::Vector3 GestureManager::GetTouchPosition() {
  // Leaves before touchPosition is written, so the field still holds the previous touch while the
  // caller gets zero.
  if (engine::Input::touchCount() == 0) return engine::Vector3::zero();
  const engine::Vector2 p = engine::Input::GetTouch(0).position;
  touchPosition = {p.x, p.y, 0};
  return touchPosition;
}

engine::Vector3 GestureManager::GetTouchWorldPosition(const engine::Camera* camera) {
  const engine::Vector3 screen = GetTouchPosition();
  // Without a touch the camera converts the zero point.
  return camera ? camera->ScreenToWorldPoint(screen) : screen;
}
