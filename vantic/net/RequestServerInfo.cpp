/*
 * Creates the process-wide instance on demand and resolves the address at each call: an explicit
 * one wins, so a replaced handler shows only while none is set.
 */
#include "vantic/net/RequestServerInfo.h"

#include "vantic/core/VanticException.h"
#include "vantic/net/ReleaseServerSettingsHandler.h"
#include "vantic/net/ServerSettings.h"

namespace Vantic {

RequestServerInfo& RequestServerInfo::Instance() {
  if (!instance_) {
    auto settings = ServerSettings::Instance();
    // Throwing here leaves instance_ empty, so a later call tries again.
    if (!settings)
      throw VanticException(
          "the server access settings are missing: create " + ServerSettings::ResourcePath() +
          ".json in the packaged resources (the library's settings menu makes one) before using the server address");
    instance_.reset(new RequestServerInfo(std::make_unique<ReleaseServerSettingsHandler>(*settings)));
  }
  return *instance_;
}

// References obtained from Instance() dangle afterwards.
void RequestServerInfo::Release() { instance_.reset(); }

std::string RequestServerInfo::ServerUrl() const { return serverUrl_ ? *serverUrl_ : handler_->ServerUrl(); }

void RequestServerInfo::SetSettingsHandler(std::unique_ptr<IServerSettingsHandler> handler) {
  // Null is ignored, since ServerUrl dereferences handler_ unchecked.
  if (handler) handler_ = std::move(handler);
}

}  // namespace Vantic
