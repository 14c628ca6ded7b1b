#pragma once
// A control's event (a button's click, a slider's change): listeners are added and removed by the
// token AddListener returns, and all of them can be dropped at once, as screens rebind buttons.
#include <cstddef>
#include <functional>
#include <utility>

#include "engine/core/Event.h"

namespace engine {

template <class... Args>
class UIEvent {
 public:
  using Listener = std::function<void(Args...)>;

  /// Adds a listener; returns the token that removes it.
  int AddListener(Listener fn) { return event_.Add(std::move(fn)); }
  /// Removes the listener with this token (no-op when absent).
  void RemoveListener(int token) { event_.Remove(token); }
  /// Removes every listener.
  void RemoveAllListeners() { event_.Clear(); }
  /// Calls the listeners present when the call starts, in the order they were added. Runs on a
  /// copy, so a listener may destroy the control that owns this event.
  void Invoke(Args... args) const {
    Event<Args...> copy = event_;
    copy.Invoke(args...);
  }
  /// Number of listeners.
  size_t listenerCount() const { return event_.size(); }

 private:
  Event<Args...> event_;
};

}  // namespace engine
