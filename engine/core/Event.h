#pragma once
// A multicast event. Listeners are identified by the token Add returns, since callables cannot be
// compared; a listener may add or remove listeners (itself included) while the event is raised.
#include <functional>
#include <utility>
#include <vector>

namespace engine {

template <class... Args>
class Event {
 public:
  using Listener = std::function<void(Args...)>;

  /// Adds a listener; returns its token.
  int Add(Listener fn) {
    int id = nextId_++;
    listeners_.push_back({id, std::move(fn)});
    return id;
  }
  /// Removes the listener with this token (no-op when absent).
  void Remove(int id) {
    for (auto& l : listeners_)
      if (l.id == id) l.fn = nullptr;
    dirty_ = true;
    if (raising_ == 0) Sweep();
  }
  /// Removes every listener.
  void Clear() {
    for (auto& l : listeners_) l.fn = nullptr;
    dirty_ = true;
    if (raising_ == 0) Sweep();
  }
  /// Calls every listener present when the call starts, in the order they were added.
  void Invoke(Args... args) {
    ++raising_;
    size_t n = listeners_.size();
    for (size_t i = 0; i < n; ++i) {
      auto fn = listeners_[i].fn;  // copy: the listener may remove itself
      if (fn) fn(args...);
    }
    --raising_;
    if (raising_ == 0 && dirty_) Sweep();
  }
  /// Number of listeners.
  size_t size() const {
    size_t n = 0;
    for (auto& l : listeners_) n += l.fn ? 1 : 0;
    return n;
  }
  bool empty() const { return size() == 0; }

 private:
  struct Entry {
    int id;
    Listener fn;
  };
  void Sweep() {
    std::erase_if(listeners_, [](const Entry& e) { return !e.fn; });
    dirty_ = false;
  }
  std::vector<Entry> listeners_;
  int nextId_ = 1;
  int raising_ = 0;
  bool dirty_ = false;
};

}  // namespace engine
