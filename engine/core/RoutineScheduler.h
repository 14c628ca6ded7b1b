#pragma once
// Runs every started routine and delayed call once per frame, in start order.
#include <cstdint>
#include <functional>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace engine {

class Behaviour;

class RoutineScheduler {
 public:
  RoutineScheduler();
  ~RoutineScheduler();
  RoutineScheduler(const RoutineScheduler&) = delete;
  RoutineScheduler& operator=(const RoutineScheduler&) = delete;

  /// The scheduler of the running app (nullptr when none).
  static RoutineScheduler* Current();

  /// Starts a routine owned by `owner` and runs its first step now.
  RoutineHandle Start(Behaviour* owner, Routine routine);
  /// Starts a routine on the owner of routine `parentId` (a nested wait).
  RoutineHandle StartChild(uint64_t parentId, Routine routine);
  /// Makes routine `waiterId` resume as soon as routine `id` ends.
  void AddWaiter(uint64_t id, uint64_t waiterId);
  /// Stops one routine; safe to call from inside it (it ends at its next suspension).
  void Stop(uint64_t id);
  /// Stops every routine owned by `owner`.
  void StopAll(const Behaviour* owner);
  /// True while the routine runs.
  bool IsRunning(uint64_t id) const;
  /// Number of routines still running.
  size_t RunningCount() const { return running_; }

  /// Schedules fn after `delay` seconds of game or real time, tied to `owner`'s lifetime.
  void AddDelayedCall(Behaviour* owner, std::function<void()> fn, float delay, bool realtime);
  /// Cancels the pending delayed calls of `owner`.
  void CancelDelayedCalls(const Behaviour* owner);
  /// True when `owner` has a pending delayed call.
  bool HasDelayedCalls(const Behaviour* owner) const;

  /// One frame's pass: resumes every routine whose wait is over, then fires due delayed calls.
  void Tick();
  /// Stops everything (app shutdown).
  void Clear();

 private:
  struct Entry {
    Routine::Handle h{};
    Ref<Behaviour> owner;
    uint64_t id = 0;
    bool running = false;  // inside resume(): the frame must not be destroyed now
    bool finished = false;
    std::vector<uint64_t> waiters;
  };
  struct Delayed {
    Ref<Behaviour> owner;
    const Behaviour* ownerKey = nullptr;
    std::function<void()> fn;
    double due = 0;
    bool realtime = false;
    bool cancelled = false;
  };

  void Resume(Entry& e);
  bool IsReady(const Entry& e);
  void Finish(Entry& e);
  void Compact();

  std::vector<std::unique_ptr<Entry>> entries_;
  std::unordered_map<uint64_t, Entry*> byId_;
  std::vector<Delayed> delayed_;
  uint64_t nextId_ = 1;
  size_t running_ = 0;
  bool needsCompact_ = false;
};

}  // namespace engine
