#pragma once
// The web layer's settings asset "_Vantic/ServerSettings": the release server, the servers a
// development build may switch to, and the time limits of every web access.
//
//   {"release": {"label": "release", "serverUrl": "https://api.example/"},
//    "debugItems": [{"label": "staging", "serverUrl": "https://staging.example/"}],
//    "timeouts": {"connectTimeout": 10, "totalTimeout": 20, "lowSpeedTime": 15}}
#include <string>
#include <vector>

#include "engine/json/JsonFields.h"
#include "engine/net/WebRequestSettings.h"
#include "vantic/resources/VanticSettingsAsset.h"

namespace Vantic {

class ServerSettings : public VanticSettingsAsset<ServerSettings> {
 public:
  static constexpr const char* kAssetName = "ServerSettings";

  struct Item {
    std::string label;
    std::string serverUrl;
    ENGINE_JSON_FIELDS(label, serverUrl)
  };
  /// Seconds a web access may take: to connect, in all, and without receiving anything.
  struct Timeouts {
    float connectTimeout = 10.0f;
    float totalTimeout = 20.0f;
    float lowSpeedTime = 15.0f;
    ENGINE_JSON_FIELDS(connectTimeout, totalTimeout, lowSpeedTime)
  };

  Item release;
  std::vector<Item> debugItems;
  Timeouts timeouts;
  ENGINE_JSON_FIELDS(release, debugItems, timeouts)

  /// The engine request limits these settings give (out-of-range values fall back to the
  /// engine's defaults, with a warning, when a request is made).
  engine::WebRequestSettings RequestSettings() const;
};

}  // namespace Vantic
