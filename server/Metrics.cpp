/*
 * Collects request, latency and refusal counts in memory and writes them out as Prometheus text
 * together with the storage's figures. The counting methods and Render share one mutex, so a
 * rendered histogram never shows a request half counted.
 */
#include "server/Metrics.h"

#include <fmt/format.h>

#include "server/ReplyCode.h"

namespace server {

void Metrics::CountRequest(std::string_view endpoint, int http_status, int code, double seconds) {
  std::string name = code == 0 ? "none" : std::string(ReplyCodeName(static_cast<ReplyCode>(code)));
  // This text is the map key and is later printed as it stands, so requests with the same three
  // values share one counter. It is built before the lock to keep formatting out of the locked
  // part.
  std::string labels = fmt::format("endpoint=\"{}\",http=\"{}\",code=\"{}\"", endpoint, http_status, name);
  std::lock_guard lock(mutex_);
  ++requests_[labels];
  // A request of 0.003 s raises the nine buckets from 0.005 to 2.5. One of 3 s raises none and
  // shows only in the total count, which Render prints as the +Inf bucket.
  for (size_t i = 0; i < kBuckets.size(); ++i)
    if (seconds <= kBuckets[i]) ++buckets_[i];
  ++latency_count_;
  latency_sum_ += seconds;
}

void Metrics::CountRefused(std::string_view reason) {
  std::lock_guard lock(mutex_);
  ++refused_[std::string(reason)];
}

std::string Metrics::Render(const StorageStats& s) const {
  std::string out;
  auto line = [&](std::string_view text) {
    out += text;
    out += '\n';
  };
  {
    std::lock_guard lock(mutex_);
    line("# HELP dewlets_requests_total Requests answered, by endpoint, HTTP status and reply code.");
    line("# TYPE dewlets_requests_total counter");
    // In the format string doubled braces print one brace, so the labels come out as
    // {endpoint="healthz",http="200",code="none"}.
    for (const auto& [labels, n] : requests_) line(fmt::format("dewlets_requests_total{{{}}} {}", labels, n));
    line("# HELP dewlets_request_seconds Time from a request's start to its answer.");
    line("# TYPE dewlets_request_seconds histogram");
    // Counted per bucket above; Prometheus buckets are cumulative, and each request was already
    // counted in every bucket it fits.
    for (size_t i = 0; i < kBuckets.size(); ++i)
      line(fmt::format("dewlets_request_seconds_bucket{{le=\"{}\"}} {}", kBuckets[i], buckets_[i]));
    line(fmt::format("dewlets_request_seconds_bucket{{le=\"+Inf\"}} {}", latency_count_));
    line(fmt::format("dewlets_request_seconds_sum {}", latency_sum_));
    line(fmt::format("dewlets_request_seconds_count {}", latency_count_));
    line("# HELP dewlets_refused_total Requests or connections refused before the rules, by reason.");
    line("# TYPE dewlets_refused_total counter");
    for (const auto& [reason, n] : refused_) line(fmt::format("dewlets_refused_total{{reason=\"{}\"}} {}", reason, n));
  }
  // Runs after the lock is released, since it touches only the caller's StorageStats and the local
  // text.
  auto counter = [&](std::string_view name, std::string_view help, auto value) {
    line(fmt::format("# HELP {} {}", name, help));
    line(fmt::format("# TYPE {} counter", name));
    line(fmt::format("{} {}", name, value));
  };
  counter("dewlets_storage_commits_total", "Write transactions committed (each one sync of the log).", s.commits);
  counter("dewlets_storage_committed_requests_total",
          "Requests those commits held (divided by commits: the batch size).", s.requests);
  counter("dewlets_storage_commit_seconds_total", "Writer time spent committing (writing and syncing the log).",
          s.commit_seconds);
  counter("dewlets_storage_statement_seconds_total", "Writer time spent running statements.", s.statement_seconds);
  counter("dewlets_storage_checkpoints_total", "Times the log was copied back into the database.", s.checkpoints);
  counter("dewlets_storage_retries_total", "Requests whose work ran again after a conflict or a lost connection.",
          s.retries);
  return out;
}

}  // namespace server
