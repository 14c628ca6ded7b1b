/*
 * Replaces the global operator new and delete, leaving the real work to malloc and free, so that
 * each operator new call made while a process-wide flag is on bumps one shared counter and can be
 * traced. The count is never reset: a caller reads it, turns the flag on, runs the code to be
 * measured, turns it off and subtracts.
 */
#include "AllocationCounter.h"

#include <atomic>
#include <cstdlib>
#include <new>

#include <execinfo.h>
#include <unistd.h>

namespace {
std::atomic<bool> g_counting{false};
std::atomic<long> g_allocations{0};
// Per thread, so an allocation made inside backtrace returns from Trace at once instead of
// recursing.
thread_local bool t_tracing = false;

// DEWLETS_ALLOC_TRACE=N prints the call stacks of the first N counted allocations, then ends the
// program: the way to find what allocates.
void Trace(long n) {
  static const long limit = [] {
    const char* v = std::getenv("DEWLETS_ALLOC_TRACE");
    return v ? std::atol(v) : 0L;
  }();
  if (limit <= 0 || t_tracing) return;
  t_tracing = true;
  void* frames[24];
  const int depth = backtrace(frames, 24);
  const char banner[] = "--- allocation ---\n";
  (void)!::write(2, banner, sizeof banner - 1);
  backtrace_symbols_fd(frames, depth, 2);
  t_tracing = false;
  if (n >= limit) std::_Exit(3);
}
}  // namespace

void AllocationCounter::SetCounting(bool on) { g_counting.store(on, std::memory_order_relaxed); }
long AllocationCounter::Count() { return g_allocations.load(std::memory_order_relaxed); }

void* operator new(std::size_t size) {
  if (g_counting.load(std::memory_order_relaxed)) Trace(g_allocations.fetch_add(1, std::memory_order_relaxed) + 1);
  // malloc(0) may return null, which would pass for exhausted memory.
  if (void* p = std::malloc(size ? size : 1)) return p;
  throw std::bad_alloc();
}
void* operator new[](std::size_t size) { return operator new(size); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
