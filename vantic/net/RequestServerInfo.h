#pragma once
// The server address of the web layer for the whole process: the release server of the
// ServerSettings asset (or the debug selection a development build installs), unless an address
// was set explicitly.
#include <memory>
#include <optional>
#include <string>

#include "vantic/net/IServerSettingsHandler.h"

namespace Vantic {

class RequestServerInfo {
 public:
  /// The process-wide instance, made on first use from the ServerSettings asset with a release
  /// handler. Throws VanticException when the asset is missing.
  static RequestServerInfo& Instance();
  /// Forgets the instance (the next Instance() reads the settings again).
  static void Release();

  /// The explicit address if one was set, otherwise the handler's.
  std::string ServerUrl() const;
  /// Sets the explicit address.
  void SetServerUrl(std::string url) { serverUrl_ = std::move(url); }
  /// Forgets the explicit address.
  void ClearServerUrl() { serverUrl_.reset(); }

  IServerSettingsHandler& SettingsHandler() { return *handler_; }
  /// Replaces the handler (a development build installs a DebugServerSettingsHandler).
  void SetSettingsHandler(std::unique_ptr<IServerSettingsHandler> handler);

 private:
  explicit RequestServerInfo(std::unique_ptr<IServerSettingsHandler> handler) : handler_(std::move(handler)) {}
  std::unique_ptr<IServerSettingsHandler> handler_;
  std::optional<std::string> serverUrl_;
  inline static std::unique_ptr<RequestServerInfo> instance_;
};

}  // namespace Vantic
