#pragma once
// The operator's figures, served at GET /metrics in the Prometheus text format: requests by
// endpoint and reply code, a latency histogram, and how the storage grouped and synced its
// commits. Labels hold only names the server chose (endpoint paths, code names), never anything
// a client sent.
#include <array>
#include <atomic>
#include <cstdint>
#include <map>
#include <mutex>
#include <string>
#include <string_view>

#include "server/Storage.h"

namespace server {

class Metrics {
 public:
  /// Counts one answered request: `endpoint` a served path's name ("user/create", "healthz",
  /// "other"), `code` its reply code (0 when it had none), `seconds` its time in the server.
  void CountRequest(std::string_view endpoint, int http_status, int code, double seconds);

  /// Counts one connection refused, by `reason` (a fixed name such as "per_address_limit").
  void CountRefused(std::string_view reason);

  /// Every figure in the Prometheus text format, the storage's taken from `storage`.
  std::string Render(const StorageStats& storage) const;

  /// Upper bounds of the latency histogram's buckets, in seconds.
  static constexpr std::array<double, 12> kBuckets = {0.0005, 0.001, 0.0025, 0.005, 0.01, 0.025,
                                                      0.05,   0.1,   0.25,   0.5,   1,    2.5};

 private:
  mutable std::mutex mutex_;
  std::map<std::string, uint64_t> requests_;  // label set -> count
  std::map<std::string, uint64_t> refused_;   // reason -> count
  std::array<uint64_t, kBuckets.size()> buckets_{};
  uint64_t latency_count_ = 0;
  double latency_sum_ = 0;
};

}  // namespace server
