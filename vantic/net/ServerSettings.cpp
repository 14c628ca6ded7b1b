/*
 * Copies the asset's three time limits, in seconds and unchecked, into the engine's request
 * settings.
 */
#include "vantic/net/ServerSettings.h"

namespace Vantic {

engine::WebRequestSettings ServerSettings::RequestSettings() const {
  engine::WebRequestSettings s;
  s.connectTimeout = timeouts.connectTimeout;
  s.totalTimeout = timeouts.totalTimeout;
  s.lowSpeedTime = timeouts.lowSpeedTime;
  return s;
}

}  // namespace Vantic
