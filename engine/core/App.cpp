/*
 * Drives the frames and fixes the order in which scenes, components, routines and systems get
 * their turn. Run, RunFor and RunUntil all go through Step, which moves the clock first so that
 * every later phase reads the same time. Systems sit in a list sorted by Order; ForSystems walks
 * it with a cursor that InsertSystem corrects when the list grows during the walk. Destroy
 * requests wait in a list of their own until the end of a frame.
 */
#include "engine/core/App.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <stdexcept>
#include <thread>

#include "engine/core/Debug.h"
#include "engine/core/DestroyBatch.h"
#include "engine/core/Lifecycle.h"
#include "engine/core/Random.h"
#include "engine/core/RoutineScheduler.h"
#include "engine/core/SceneSystem.h"
#include "engine/core/Time.h"

namespace engine {

namespace {
// Each App saves the former value in previous_ and restores it when destroyed, so nested Apps must
// be destroyed in reverse order of creation.
App* g_current = nullptr;
}

App::App(AppOptions options)
    : options_(options),
      sceneEvents_(std::make_unique<SceneEvents>()),
      lifecycle_(std::make_unique<Lifecycle>()),
      routines_(std::make_unique<RoutineScheduler>()),
      scenes_(std::make_unique<SceneSystem>()) {
  previous_ = g_current;
  g_current = this;
  if (options_.identity) AppIdentity::Use(*options_.identity);
  Time::Reset();
  Random::InitState(options_.seed);
}

App::~App() {
  onQuit_.Invoke();
  // Scenes go first so that components can still reach the systems in OnDestroy.
  routines_->Clear();
  scenes_->DestroyAll();
  // Cleared again because code run by the scene teardown may have started routines; the systems
  // then go from the highest order down.
  routines_->Clear();
  while (!systems_.empty()) systems_.pop_back();
  g_current = previous_;
}

App* App::Current() { return g_current; }

App& App::Require() {
  if (!g_current) throw std::logic_error("no engine::App is running");
  return *g_current;
}

void App::InsertSystem(std::type_index type, std::unique_ptr<EngineSystem> sys) {
  int order = sys->Order();
  // Stops at the first system with a higher order, so equal orders keep the sequence they were
  // added in: among -90, 0, 0 a new 0 goes to index 3 and a new -80 to index 1.
  auto it = std::find_if(systems_.begin(), systems_.end(),
                         [order](const SystemEntry& e) { return e.system->Order() > order; });
  // Taken before the insert, which invalidates the iterator.
  auto pos = static_cast<size_t>(it - systems_.begin());
  systems_.insert(it, SystemEntry{type, std::move(sys)});
  // Added while a phase runs (installed lazily from inside another system): keep the cursor on the
  // running system so that it does not run twice; the newcomer joins from the next phase.
  if (inSystemPhase_ && pos <= systemCursor_) ++systemCursor_;
}

template <class F>
void App::ForSystems(F&& f) {
  // Index loop with a member cursor: a system may add another system while it runs.
  inSystemPhase_ = true;
  // The size is read again each round because the list can grow. A reallocation moves only the
  // owning pointers, so the running system stays where it is.
  for (systemCursor_ = 0; systemCursor_ < systems_.size(); ++systemCursor_) f(*systems_[systemCursor_].system);
  inSystemPhase_ = false;
}

void App::Step(float dt) {
  if (dt < 0) dt = 0;
  inFrame_ = true;
  // Only the game clocks get the capped value: with the default limit, a 0.5 s stall adds 0.5 to
  // realtime but 0.1 to unscaled time.
  float unscaled = std::min(dt, options_.maxDeltaTime);
  Time::frameCount_ += 1;
  Time::realtime_ += dt;
  Time::unscaledDelta_ = unscaled;
  Time::unscaledTime_ += unscaled;
  Time::delta_ = unscaled * Time::timeScale_;
  Time::time_ += Time::delta_;

  scenes_->RunQueued();
  ForSystems([](EngineSystem& s) { s.OnBeginFrame(); });

  lifecycle_->RunStarts();
  lifecycle_->RunUpdate();
  routines_->Tick();
  ForSystems([](EngineSystem& s) { s.OnAfterUpdate(); });

  // Banks scaled time and spends it in whole fixed steps: with a 0.02 s step, a 0.05 s frame runs
  // two and carries about 0.01 over. The 1e-9 below keeps a rounding shortfall from delaying a
  // step.
  fixedAccumulator_ += Time::delta_;
  float fixedDt = Time::fixedDeltaTime();
  int steps = 0;
  while (fixedDt > 0 && fixedAccumulator_ + 1e-9 >= fixedDt && steps < options_.maxFixedStepsPerFrame) {
    lifecycle_->RunFixedUpdate();
    ForSystems([fixedDt](EngineSystem& s) { s.OnFixedStep(fixedDt); });
    fixedAccumulator_ -= fixedDt;
    ++steps;
  }
  // A stall longer than the step budget is dropped rather than replayed (no spiral of death).
  if (fixedAccumulator_ > fixedDt) fixedAccumulator_ = std::fmod(fixedAccumulator_, static_cast<double>(fixedDt));

  lifecycle_->RunLateUpdate();
  ForSystems([](EngineSystem& s) { s.OnLateUpdate(); });
  ForSystems([](EngineSystem& s) { s.OnRender(); });

  RunEndOfFrameDestroys();
  scenes_->RunEndOfFrame();
  ForSystems([](EngineSystem& s) { s.OnEndFrame(); });
  inFrame_ = false;
}

void App::RunEndOfFrameDestroys() {
  if (destroys_.empty()) return;
  double now = Time::timeAsDouble();
  std::vector<PendingDestroy> due;
  std::vector<PendingDestroy> later;
  for (auto& d : destroys_) (d.due <= now + 1e-9 ? due : later).push_back(d);
  // Replaced before anything is destroyed, so a request made during a destroy joins the new list
  // and waits for a later pass.
  destroys_ = std::move(later);
  DestroyBatch batch;
  for (auto& d : due)
    if (Object* o = d.obj.Get()) Object::DestroyImmediate(o);
}

void App::RequestDestroy(Object* obj, float delay) {
  // A negative delay counts as zero, which makes the object due at the next end-of-frame pass.
  destroys_.push_back({Ref<Object>(obj), Time::timeAsDouble() + std::max(0.0f, delay)});
}

void App::RunFor(float seconds, float dt) {
  if (dt <= 0) dt = 1.0f / 60.0f;
  // Count frames rather than summing floats so RunFor(30) is exactly 1800 frames at 60 Hz.
  auto frames = static_cast<long>(std::ceil(seconds / dt - 1e-6));
  for (long i = 0; i < frames; ++i) Step(dt);
}

bool App::RunUntil(const std::function<bool()>& pred, float timeout, float dt) {
  if (dt <= 0) dt = 1.0f / 60.0f;
  if (pred()) return true;
  // A partial frame counts as a whole one: a 1 s timeout with 0.3 s frames allows 4 frames.
  auto frames = static_cast<long>(std::ceil(timeout / dt - 1e-6));
  for (long i = 0; i < frames; ++i) {
    Step(dt);
    if (pred()) return true;
  }
  return false;
}

int App::Run() {
  using clock = std::chrono::steady_clock;
  auto last = clock::now();
  auto frameBudget = std::chrono::duration<double>(1.0 / std::max(1, options_.targetFrameRate));
  while (!quit_) {
    auto start = clock::now();
    // Measured from start to start, so it includes the sleep of the frame before.
    float dt = std::chrono::duration<float>(start - last).count();
    last = start;
    Step(dt);
    auto spent = clock::now() - start;
    if (spent < frameBudget) std::this_thread::sleep_for(frameBudget - spent);
  }
  return exitCode_;
}

void App::Quit(int exitCode) {
  quit_ = true;
  exitCode_ = exitCode;
}

void App::SetApplicationPaused(bool paused) {
  if (paused_ == paused) return;
  // Set before the broadcast, so handlers that ask applicationPaused see the new state. Step does
  // not look at it; frames go on while paused.
  paused_ = paused;
  lifecycle_->BroadcastPause(paused);
}

}  // namespace engine
