#pragma once
// The manager's three operations called on an access: WebAccessExtension::SendRequest(access).
#include <memory>

#include "vantic/net/AccessManager.h"
#include "vantic/net/WebAccess.h"

namespace Vantic {

class WebAccessExtension {
 public:
  /// AccessManager::SendRequest(access).
  static void SendRequest(const std::shared_ptr<WebAccess>& access) { AccessManager::SendRequest(access); }
  /// AccessManager::RetryRequest(access).
  static void RetryRequest(const std::shared_ptr<WebAccess>& access) { AccessManager::RetryRequest(access); }
  /// AccessManager::CancelRequest(access).
  static void CancelRequest(const std::shared_ptr<WebAccess>& access) { AccessManager::CancelRequest(access); }
};

}  // namespace Vantic
