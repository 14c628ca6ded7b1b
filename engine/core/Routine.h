#pragma once
// Stepwise routines: C++20 coroutines owned by the component that started them.
//
//   Routine Blink() {
//     for (;;) { Toggle(); co_await WaitForSeconds(0.5f); }
//   }
//   StartCoroutine(Blink());
//
// The first step runs inside StartCoroutine. A routine stops when its component is destroyed or
// its object is deactivated (not when the component is merely disabled). Write routines as member
// functions or free functions taking their inputs by value: a capturing lambda that returns a
// Routine dies before the routine does.
#include <concepts>
#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <type_traits>
#include <utility>

namespace engine {

class RoutineScheduler;

/// Resume on the next frame.
struct NextFrame {};
/// Resume once `seconds` of game (scaled) time have passed.
struct WaitForSeconds {
  explicit WaitForSeconds(float s) : seconds(s) {}
  float seconds;
};
/// Resume once `seconds` of real (unscaled) time have passed.
struct WaitForSecondsRealtime {
  explicit WaitForSecondsRealtime(float s) : seconds(s) {}
  float seconds;
};
/// A condition to wait on, taken only as a named callable or a std::function.
///
/// GCC 12 destroys a lambda that is written inside a co_await expression twice, so its captures
/// are released twice (a shared_ptr capture frees what others still hold). A condition is
/// therefore named before the co_await, and a temporary callable does not compile:
///
///   auto loaded = [op] { return op->isDone(); };
///   co_await WaitUntil(loaded);
class WaitCondition {
 public:
  template <class F>
    requires std::is_lvalue_reference_v<F> && std::is_invocable_r_v<bool, F>
  explicit WaitCondition(F&& condition) : pred(condition) {}
  explicit WaitCondition(std::function<bool()>&& condition) : pred(std::move(condition)) {}
  template <class F>
    requires(!std::is_lvalue_reference_v<F>) && (!std::is_same_v<std::remove_cvref_t<F>, std::function<bool()>>)
  explicit WaitCondition(F&&) = delete;  // a temporary callable: name it first (see above)

  std::function<bool()> pred;
};
/// Resume on the first frame on which the condition holds.
struct WaitUntil : WaitCondition {
  using WaitCondition::WaitCondition;
};
/// Resume on the first frame on which the condition no longer holds.
struct WaitWhile : WaitCondition {
  using WaitCondition::WaitCondition;
};

/// Handle to a started routine; used to stop it or to wait for it.
class RoutineHandle {
 public:
  RoutineHandle() = default;
  explicit RoutineHandle(uint64_t id) : id_(id) {}
  /// True while the routine has neither finished nor been stopped.
  bool IsRunning() const;
  uint64_t id() const { return id_; }
  explicit operator bool() const { return id_ != 0; }
  bool operator==(const RoutineHandle&) const = default;

 private:
  uint64_t id_ = 0;
};

/// Anything with isDone() (scene loads, resource loads, web requests) can be awaited.
template <class T>
concept AsyncLike = requires(const T& t) {
  { t.isDone() } -> std::convertible_to<bool>;
};

class Routine {
 public:
  struct promise_type;
  using Handle = std::coroutine_handle<promise_type>;

  enum class WaitKind : uint8_t { None, Frame, GameTime, RealTime, Until, While, Child, Poll };

  struct promise_type {
    WaitKind kind = WaitKind::None;
    uint64_t suspendFrame = 0;
    double target = 0;
    std::function<bool()> pred;
    uint64_t child = 0;
    uint64_t id = 0;  // set by the scheduler when started
    std::exception_ptr error;

    Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() { error = std::current_exception(); }

    struct Suspend {
      bool ready;
      bool await_ready() const noexcept { return ready; }
      void await_suspend(std::coroutine_handle<>) const noexcept {}
      void await_resume() const noexcept {}
    };
    Suspend await_transform(NextFrame);
    Suspend await_transform(WaitForSeconds w);
    Suspend await_transform(WaitForSecondsRealtime w);
    Suspend await_transform(WaitUntil w);
    Suspend await_transform(WaitWhile w);
    /// Starts `child` on the same component and waits until it ends.
    Suspend await_transform(Routine child);
    /// Waits until an already started routine ends.
    Suspend await_transform(RoutineHandle h);
    template <AsyncLike T>
    Suspend await_transform(std::shared_ptr<T> op) {
      return PollUntil([op] { return !op || op->isDone(); });
    }
    Suspend PollUntil(std::function<bool()> done);

   private:
    Suspend Wait(WaitKind k);
  };

  Routine() = default;
  Routine(Routine&& o) noexcept : h_(std::exchange(o.h_, {})) {}
  Routine& operator=(Routine&& o) noexcept {
    if (this != &o) {
      if (h_) h_.destroy();
      h_ = std::exchange(o.h_, {});
    }
    return *this;
  }
  Routine(const Routine&) = delete;
  Routine& operator=(const Routine&) = delete;
  ~Routine() {
    if (h_) h_.destroy();
  }

  explicit operator bool() const { return static_cast<bool>(h_); }
  /// Gives up ownership of the coroutine frame (the scheduler takes it).
  Handle Release() { return std::exchange(h_, {}); }

 private:
  explicit Routine(Handle h) : h_(h) {}
  Handle h_{};
};

}  // namespace engine
