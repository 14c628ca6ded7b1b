/*
 * Gives a component its enabled switch and passes its routines and delayed calls to the current
 * RoutineScheduler, with the component as their owner. The scheduler is looked up on each call.
 * When there is none, starting a routine returns an empty handle, and requests to stop, delay or
 * cancel do nothing.
 */
#include "engine/core/Behaviour.h"

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Lifecycle.h"
#include "engine/core/RoutineScheduler.h"

namespace engine {

Behaviour::Behaviour() = default;
Behaviour::~Behaviour() = default;

void Behaviour::SetEnabled(bool value) {
  if (enabled_ == value) return;
  // Changed before Lifecycle is told, so isActiveAndEnabled already answers with the new switch
  // during that call.
  enabled_ = value;
  Lifecycle::EnabledChanged(this);
}

bool Behaviour::isActiveAndEnabled() const {
  return enabled_ && gameObject() && gameObject()->activeInHierarchy();
}

RoutineHandle Behaviour::StartCoroutine(Routine routine) {
  auto* s = RoutineScheduler::Current();
  if (!s) return {};
  if (!gameObject() || !gameObject()->activeInHierarchy()) {
    Debug::LogErrorFormat("routine could not be started: object '{}' is inactive",
                          gameObject() ? gameObject()->name() : std::string("?"));
    return {};
  }
  return s->Start(this, std::move(routine));
}

void Behaviour::StopCoroutine(const RoutineHandle& handle) {
  // An empty handle, such as a refused StartCoroutine returns, is ignored here.
  if (auto* s = RoutineScheduler::Current(); s && handle) s->Stop(handle.id());
}

void Behaviour::StopAllCoroutines() {
  if (auto* s = RoutineScheduler::Current()) s->StopAll(this);
}

void Behaviour::Invoke(std::function<void()> fn, float delay) {
  // The last argument picks the clock: false for game time, true for real time as in
  // InvokeRealtime.
  if (auto* s = RoutineScheduler::Current()) s->AddDelayedCall(this, std::move(fn), delay, false);
}

void Behaviour::InvokeRealtime(std::function<void()> fn, float delay) {
  if (auto* s = RoutineScheduler::Current()) s->AddDelayedCall(this, std::move(fn), delay, true);
}

void Behaviour::CancelInvoke() {
  if (auto* s = RoutineScheduler::Current()) s->CancelDelayedCalls(this);
}

bool Behaviour::IsInvoking() const { return delayedCount_ > 0; }

}  // namespace engine
