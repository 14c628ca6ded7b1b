#pragma once
// Token buckets keyed by a string (a player's digest, an address): each key may make `burst`
// requests at once and `per_second` more every second after that. Kept in memory per server
// process; idle buckets are forgotten so the table stays small.
#include <chrono>
#include <mutex>
#include <string>
#include <unordered_map>

namespace server {

class RateLimiter {
 public:
  /// A limiter allowing `per_second` requests per second per key, `burst` at once. A
  /// `per_second` of 0 or less turns the limiter off.
  RateLimiter(double per_second, double burst);

  /// Takes one request from `key`'s bucket; false when the bucket is empty.
  bool Allow(const std::string& key);
  /// Allow() at a given moment (for tests).
  bool AllowAt(const std::string& key, std::chrono::steady_clock::time_point now);

 private:
  struct Bucket {
    double tokens;
    std::chrono::steady_clock::time_point last;
  };
  void Sweep(std::chrono::steady_clock::time_point now);

  double per_second_;
  double burst_;
  std::mutex mutex_;
  std::unordered_map<std::string, Bucket> buckets_;
  std::chrono::steady_clock::time_point next_sweep_{};
};

}  // namespace server
