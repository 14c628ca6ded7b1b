/*
 * Keeps one token bucket per key and refills it from the time elapsed when a request arrives, so
 * no timer is needed. Allow passes the steady clock's time to AllowAt, which holds the mutex while
 * it sweeps, refills and spends.
 */
#include "server/RateLimiter.h"

#include <algorithm>

namespace server {

// A burst below 1 could never hold the whole token a request costs.
RateLimiter::RateLimiter(double per_second, double burst) : per_second_(per_second), burst_(std::max(1.0, burst)) {}

bool RateLimiter::Allow(const std::string& key) { return AllowAt(key, std::chrono::steady_clock::now()); }

bool RateLimiter::AllowAt(const std::string& key, std::chrono::steady_clock::time_point now) {
  // Returning here also keeps Sweep from dividing by zero.
  if (per_second_ <= 0) return true;
  std::lock_guard lock(mutex_);
  if (now >= next_sweep_) Sweep(now);
  auto [it, fresh] = buckets_.try_emplace(key, Bucket{burst_, now});
  Bucket& b = it->second;
  if (!fresh) {
    double elapsed = std::chrono::duration<double>(now - b.last).count();
    // At 2 per second with burst 5, an empty bucket holds 3 tokens after 1.5 s.
    if (elapsed > 0) b.tokens = std::min(burst_, b.tokens + elapsed * per_second_);
    // Never moves back, so an earlier `now` cannot earn the same time twice.
    b.last = std::max(b.last, now);
  }
  if (b.tokens < 1.0) return false;
  b.tokens -= 1.0;
  return true;
}

void RateLimiter::Sweep(std::chrono::steady_clock::time_point now) {
  // A bucket that would be full again carries no information.
  double refill_seconds = burst_ / per_second_;
  for (auto it = buckets_.begin(); it != buckets_.end();) {
    if (std::chrono::duration<double>(now - it->second.last).count() >= refill_seconds)
      it = buckets_.erase(it);
    else
      ++it;
  }
  next_sweep_ = now + std::chrono::seconds(10);
}

}  // namespace server
