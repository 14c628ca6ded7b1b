#pragma once
// The bytes of one URL, fetched over frames: "file://" + an absolute path reads a local file;
// "http://" and "https://" go through engine::WebRequest (TLS checks on; plain http only for
// loopback). The download finishes on a later frame; poll isDone() or co_await it.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/AsyncOperation.h"

namespace engine {

class Download final : public AsyncOperation {
 public:
  /// Largest download accepted by default.
  static constexpr size_t kDefaultMaxBytes = 512u << 20;

  /// Starts fetching `url`; a URL of another scheme fails (on a later frame) with an error.
  static std::shared_ptr<Download> Start(std::string url, size_t maxBytes = kDefaultMaxBytes);

  const std::string& url() const { return url_; }
  /// True once done without an error.
  bool succeeded() const { return isDone() && error_.empty(); }
  /// The fetched bytes (empty until it succeeded).
  const std::vector<uint8_t>& bytes() const { return bytes_; }
  /// Why the download failed; empty while running and on success.
  const std::string& error() const { return error_; }
  /// Moves the bytes out.
  std::vector<uint8_t> TakeBytes() { return std::move(bytes_); }

 private:
  explicit Download(std::string url) : url_(std::move(url)) {}
  void Succeed(std::vector<uint8_t> bytes);
  void Fail(std::string error);

  std::string url_;
  std::vector<uint8_t> bytes_;
  std::string error_;
};

}  // namespace engine
