#pragma once
// The release build's server address: the settings' release server, nothing to switch or save.
#include "vantic/net/IServerSettingsHandler.h"

namespace Vantic {

class ReleaseServerSettingsHandler final : public IServerSettingsHandler {
 public:
  explicit ReleaseServerSettingsHandler(const ServerSettings& settings) : url_(settings.release.serverUrl) {}

  std::string ServerUrl() const override { return url_; }
  std::string Uuid() const override { return {}; }
  void SwitchDebugServerUrl(int, const std::string&) override {}
  std::vector<ServerSettings::Item> GetDebugItems() const override { return {}; }
  std::string GetUuid(int) const override { return {}; }
  void Save() override {}

 private:
  std::string url_;
};

}  // namespace Vantic
