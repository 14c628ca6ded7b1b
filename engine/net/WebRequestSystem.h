#pragma once
// Runs every web request of the app on one libcurl multi handle: each frame, at the start of the
// frame, it advances all transfers without waiting, updates their progress and finishes those that
// ended (so a request is seen done in the same frame's Update).
#include <cstddef>
#include <unordered_map>

#include "engine/core/EngineSystem.h"
#include "engine/net/WebRequestSettings.h"

namespace engine {

class WebRequest;

class WebRequestSystem final : public EngineSystem {
 public:
  /// The system of the running app (created on first use); throws when no app runs.
  static WebRequestSystem& Instance();

  WebRequestSystem();
  /// Aborts what still runs: those requests finish as ConnectionError.
  ~WebRequestSystem() override;
  WebRequestSystem(const WebRequestSystem&) = delete;
  WebRequestSystem& operator=(const WebRequestSystem&) = delete;

  /// Settings for requests that do not set their own. Out-of-range values fall back to the
  /// built-in defaults with a warning.
  void SetDefaultSettings(const WebRequestSettings& settings);
  const WebRequestSettings& defaultSettings() const { return defaults_; }

  /// Connections kept to one host at most; further requests wait for a free one.
  static constexpr long kMaxConnectionsPerHost = 6;

  /// Transfers currently running (waiting for a connection included).
  size_t activeCount() const { return active_.size(); }

  /// Advances the transfers once, without blocking; finishes those that ended.
  void Poll();
  void OnBeginFrame() override { Poll(); }
  /// Early in the frame's input phase, so replies are visible to the frame's Update.
  int Order() const override { return -100; }

  /// Settings with every out-of-range value replaced by its default (warned about).
  static WebRequestSettings Sanitize(const WebRequestSettings& settings);

 private:
  friend class WebRequest;
  bool Add(WebRequest* request, void* easy);
  void Remove(void* easy);

  void* multi_ = nullptr;
  std::unordered_map<void*, WebRequest*> active_;
  WebRequestSettings defaults_;
};

}  // namespace engine
