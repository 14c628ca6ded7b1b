#pragma once
// A development build's server selection: one of the settings' debug servers, with the
// identifier used on each, kept in a JSON file in the library's cache folder. The file holds
// identifiers (login secrets of development accounts), so it is readable by its owner only and
// never logged.
//
//   {"index": 1, "serverData": [{"serverUrl": "https://a/", "uuid": ""}, {"serverUrl": "https://b/", "uuid": "..."}]}
#include <string>
#include <vector>

#include "engine/json/JsonFields.h"
#include "vantic/net/IServerSettingsHandler.h"

namespace Vantic {

class DebugServerSettingsHandler final : public IServerSettingsHandler {
 public:
  struct ServerData {
    std::string serverUrl;
    std::string uuid;
    ENGINE_JSON_FIELDS(serverUrl, uuid)
  };
  struct Data {
    int index = 0;
    std::vector<ServerData> serverData;
    ENGINE_JSON_FIELDS(index, serverData)
  };

  /// The library's cache folder + "/Vantic.DebugServerSettingsHandler".
  static std::string SavePath();

  /// Reads the selection from `savePath` when the file exists (an index outside the debug
  /// servers selects the first); otherwise selects the first debug server with no identifiers.
  explicit DebugServerSettingsHandler(const ServerSettings& settings, std::string savePath = SavePath());

  /// The selected debug server's address, or the release address when there is none.
  std::string ServerUrl() const override;
  std::string Uuid() const override;
  /// Clamps `index` to the debug servers, keeps `uuid` on the entry being left, selects `index`.
  void SwitchDebugServerUrl(int index, const std::string& uuid) override;
  std::vector<ServerSettings::Item> GetDebugItems() const override { return debugItems_; }
  /// The identifier of entry `index` (empty outside the entries).
  std::string GetUuid(int index) const override;
  /// Writes the selection to the file (owner-only, replaced atomically).
  void Save() override;

  const Data& data() const { return data_; }
  const std::string& savePath() const { return savePath_; }

 private:
  bool Selected() const;

  std::string releaseUrl_;
  std::vector<ServerSettings::Item> debugItems_;
  std::string savePath_;
  Data data_;
};

}  // namespace Vantic
