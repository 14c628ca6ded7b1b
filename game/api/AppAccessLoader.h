#pragma once
// The waiting overlay of server calls: a dimmed screen that swallows touches, with a small
// spinning indicator. Shown from the moment a call is sent until its answer has been handled;
// with several calls at once it stays up until the last one has ended.
#include "engine/core/Ref.h"
#include "vantic/core/SingletonComponent.h"
#include "vantic/net/IAccessLoader.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

class AppAccessLoader final : public Vantic::SingletonComponent<AppAccessLoader>, public Vantic::IAccessLoader {
 public:
  /// Sorting order of the overlay's canvas: over the dialogs, under the fade.
  static constexpr int LOADER_SORTING = 200;
  /// Turns of the indicator per second.
  static constexpr float SPIN_TURNS_PER_SECOND = 1.0f;

  /// Activates the overlay.
  void Show() override;
  /// Nothing: the overlay shows no progress.
  void UpdateProgress(float) override {}
  /// Deactivates the overlay once every call that showed it has ended.
  void Hide() override;
  /// True while the overlay is up.
  bool IsShowing() const;

  /// Registers the instance and starts with the overlay hidden.
  void Awake() override;
  /// Turns the indicator while the overlay is up.
  void Update() override;

  /// Builds the overlay (a canvas with the dimmed screen and the indicator, hidden) on a new
  /// object under `parent` (a root of the scene being built when none).
  static AppAccessLoader* Create(engine::Transform* parent = nullptr);

  // Scene data.
  engine::Ref<engine::GameObject> content;    // the overlay
  engine::Ref<engine::Transform> indicator;   // turned while the overlay is up

 private:
  int shown_ = 0;
};
