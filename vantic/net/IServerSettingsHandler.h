#pragma once
// Where the server address (and, for development servers, the identifier used there) comes from.
#include <string>
#include <vector>

#include "vantic/net/ServerSettings.h"

namespace Vantic {

class IServerSettingsHandler {
 public:
  virtual ~IServerSettingsHandler() = default;
  /// The address of the selected server.
  virtual std::string ServerUrl() const = 0;
  /// The identifier kept for the selected server (empty when none).
  virtual std::string Uuid() const = 0;
  /// Keeps `uuid` for the server selected now, then selects the debug server `index`.
  virtual void SwitchDebugServerUrl(int index, const std::string& uuid) = 0;
  /// Copies of the debug servers of the settings.
  virtual std::vector<ServerSettings::Item> GetDebugItems() const = 0;
  /// The identifier kept for debug server `index`.
  virtual std::string GetUuid(int index) const = 0;
  /// Makes the selection last.
  virtual void Save() = 0;
};

}  // namespace Vantic
