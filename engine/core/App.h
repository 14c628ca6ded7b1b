#pragma once
// The frame loop. One App runs at a time; it owns the scenes, the lifecycle lists, the routines
// and the engine systems. Frame order:
//   clock → queued scene operations → events and input (systems) → Start/Update → routines →
//   after-update systems (tweens) → fixed physics steps → LateUpdate → late systems → render →
//   end-of-frame destroys and loads.
// Tests drive it on a virtual clock with Step/RunFor/RunUntil; nothing waits on wall time.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <typeindex>
#include <vector>

#include "engine/core/AppIdentity.h"
#include "engine/core/EngineSystem.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/Scene.h"

namespace engine {

class Lifecycle;
class RoutineScheduler;
class SceneSystem;

struct AppOptions {
  /// No window, no audio device: rendering goes to an off-screen surface.
  bool headless = true;
  /// Seed of engine::Random.
  uint32_t seed = 12345;
  /// Longest frame the game sees; a longer stall is cut to this.
  float maxDeltaTime = 0.1f;
  /// Most physics steps run in one frame (the rest of the backlog is dropped).
  int maxFixedStepsPerFrame = 5;
  /// Frame rate the live loop aims for when no system paces it.
  int targetFrameRate = 60;
  /// The product the engine works for (names, user agent, data folder); when set, the App makes it
  /// the one in use (AppIdentity::Use). Unset keeps whatever identity is in use.
  std::optional<AppIdentity> identity;
};

struct SceneEvents {
  Event<Scene, Scene> activeChanged;
  Event<Scene, LoadSceneMode> loaded;
  Event<Scene> unloaded;
};

class App {
 public:
  explicit App(AppOptions options = {});
  ~App();
  App(const App&) = delete;
  App& operator=(const App&) = delete;

  /// The running app, or nullptr.
  static App* Current();
  /// The running app; throws std::logic_error when there is none.
  static App& Require();

  /// Runs one frame in which `dt` seconds of real time passed.
  void Step(float dt);
  /// Runs frames of `dt` until `seconds` of real time have passed.
  void RunFor(float seconds, float dt = 1.0f / 60.0f);
  /// Runs frames until pred() holds (checked after each frame) or `timeout` seconds passed.
  /// Returns whether pred held.
  bool RunUntil(const std::function<bool()>& pred, float timeout, float dt = 1.0f / 60.0f);
  /// Runs frames on the real clock until Quit. Returns the exit code.
  int Run();
  /// Asks the live loop to stop after the current frame.
  void Quit(int exitCode = 0);
  bool quitRequested() const { return quit_; }

  /// Tells every live component that the application paused or resumed.
  void SetApplicationPaused(bool paused);
  bool applicationPaused() const { return paused_; }

  /// Adds an engine system (kept in phase order); returns it.
  template <class T, class... A>
  T* AddSystem(A&&... args) {
    auto sys = std::make_unique<T>(std::forward<A>(args)...);
    T* raw = sys.get();
    InsertSystem(std::type_index(typeid(T)), std::move(sys));
    return raw;
  }
  /// The system of type T, or nullptr.
  template <class T>
  T* GetSystem() const {
    for (auto& s : systems_)
      if (s.type == std::type_index(typeid(T))) return static_cast<T*>(s.system.get());
    return nullptr;
  }
  /// The system of type T, created on first use.
  template <class T>
  T& GetOrAddSystem() {
    if (T* t = GetSystem<T>()) return *t;
    return *AddSystem<T>();
  }

  /// True while a frame runs (loads requested now wait for the frame's end).
  bool InFrame() const { return inFrame_; }
  const AppOptions& options() const { return options_; }

  Lifecycle& lifecycle() { return *lifecycle_; }
  RoutineScheduler& routines() { return *routines_; }
  SceneSystem& scenes() { return *scenes_; }
  SceneEvents& sceneEvents() { return *sceneEvents_; }

  /// Queues a destroy for the end of the frame (or after `delay` seconds of game time).
  void RequestDestroy(Object* obj, float delay);

  /// Raised once when the app shuts down, before scenes are destroyed.
  Event<>& onQuit() { return onQuit_; }

 private:
  struct SystemEntry {
    std::type_index type;
    std::unique_ptr<EngineSystem> system;
  };
  struct PendingDestroy {
    Ref<Object> obj;
    double due;
  };
  void InsertSystem(std::type_index type, std::unique_ptr<EngineSystem> sys);
  template <class F>
  void ForSystems(F&& f);
  void RunEndOfFrameDestroys();

  AppOptions options_;
  std::unique_ptr<SceneEvents> sceneEvents_;
  std::unique_ptr<Lifecycle> lifecycle_;
  std::unique_ptr<RoutineScheduler> routines_;
  std::unique_ptr<SceneSystem> scenes_;
  std::vector<SystemEntry> systems_;
  std::vector<PendingDestroy> destroys_;
  Event<> onQuit_;
  App* previous_ = nullptr;
  double fixedAccumulator_ = 0;
  size_t systemCursor_ = 0;     // system running in the current phase
  bool inSystemPhase_ = false;  // a phase loop over the systems is running
  bool inFrame_ = false;
  bool quit_ = false;
  bool paused_ = false;
  int exitCode_ = 0;
};

}  // namespace engine
