#pragma once
// An orthographic 2D camera. It looks along +z from its position; `orthographicSize` is half the
// height of the view in world units, so a world unit covers screen height / (2 * size) pixels.
// Screen points are pixels with the origin at the bottom-left; their z is the distance in front
// of the camera.
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Color.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector3.h"

namespace engine {

class Camera : public Behaviour {
 public:
  /// The camera the world is drawn through: the first enabled camera tagged "MainCamera", else the
  /// first enabled camera; nullptr when there is none.
  static Camera* main();
  /// Every enabled camera, in the order they were enabled.
  static std::vector<Camera*> allCameras();

  float orthographicSize() const { return orthographicSize_; }
  /// Sets half the view height in world units (values not above zero are refused with a log line).
  void SetOrthographicSize(float size);
  /// Colour the screen is cleared to.
  Color backgroundColor() const { return background_; }
  void SetBackgroundColor(Color c) { background_ = c; }

  /// Size of the view in screen pixels (the whole screen).
  int pixelWidth() const;
  int pixelHeight() const;
  /// Width over height of the view.
  float aspect() const;
  /// Screen pixels per world unit.
  float pixelsPerUnit() const;

  /// World point to screen pixels; z of the result is the distance in front of the camera.
  Vector3 WorldToScreenPoint(Vector3 world) const;
  /// Screen pixels (z = distance in front of the camera) to a world point.
  Vector3 ScreenToWorldPoint(Vector3 screen) const;

  void OnEnable() override;
  void OnDisable() override;

 private:
  float orthographicSize_ = 5.0f;
  Color background_ = Color::black();
};

}  // namespace engine
