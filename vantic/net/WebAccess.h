#pragma once
// One logical web request: its URL, how to make the engine request, who listens for the answer,
// and an optional progress indicator. Accesses are shared objects (std::make_shared): the manager,
// the running routine and a retry dialog may all hold one.
//
// An access is idle (no request), in flight (request live, routine running), answered (handlers
// ran, request released) or cancelled (request released, handlers called with no request). An
// answered or cancelled access can be sent again with AccessManager::RetryRequest.
#include <memory>
#include <optional>
#include <string>

#include "engine/core/Event.h"
#include "engine/core/InterfaceRef.h"
#include "engine/core/Routine.h"
#include "engine/net/WebRequest.h"
#include "engine/net/WebRequestSettings.h"
#include "vantic/net/AccessManager.h"
#include "vantic/net/IAccessLoader.h"

namespace Vantic {

class WebAccess : public AccessManager::IRequester, public std::enable_shared_from_this<WebAccess> {
 public:
  /// An access without a progress indicator.
  WebAccess();
  /// An access that shows `loader` while it runs. A loader that is an engine object is held by a
  /// Ref (ignored once destroyed); any other loader must outlive the access.
  explicit WebAccess(IAccessLoader* loader);
  /// An access that shares ownership of its loader.
  explicit WebAccess(std::shared_ptr<IAccessLoader> loader);
  /// Releases the live request and hides the loader if this access still shows it.
  ~WebAccess() override;
  WebAccess(const WebAccess&) = delete;
  WebAccess& operator=(const WebAccess&) = delete;

  /// The full URL of the request.
  const std::string& Url() const { return url_; }
  void SetUrl(std::string url) { url_ = std::move(url); }
  /// The live engine request; null when none is in flight.
  const std::shared_ptr<engine::WebRequest>& request() const { return request_; }

  /// Called with this access when an attempt completes or is cancelled, in the order added.
  engine::Event<WebAccess&> OnResponse;
  /// The routine following the current attempt (set by AccessManager).
  engine::RoutineHandle requester;

  /// Releases the live engine request, if any.
  virtual void Dispose();
  /// Starts an attempt: makes the request with CreateWebRequest(Url()), sends it, shows the
  /// loader and returns the following routine. Refused (logged, empty routine) while a request is
  /// live.
  engine::Routine SendRequest() override;
  /// Marks the access as retried and counts the retry.
  void RetryRequest() override;
  /// Releases the live request, calls the handlers (the access now has no request), forgets the
  /// routine and hides the loader.
  void CancelRequest() override;
  /// The engine request for `url`: a GET here, with RequestSettings().
  virtual std::shared_ptr<engine::WebRequest> CreateWebRequest(const std::string& url);
  /// Calls the OnResponse handlers with this access.
  virtual void CallResponse();

  /// Retries so far (0 at construction).
  int RetryCount() const { return retryCount; }
  bool IsRetry() const { return isRetry; }

  /// Limits every access applies to its requests: those set here, else those of the
  /// ServerSettings asset, else the engine's defaults.
  static engine::WebRequestSettings RequestSettings();
  static void SetRequestSettings(const engine::WebRequestSettings& settings);
  /// Forgets settings set with SetRequestSettings.
  static void ResetRequestSettings();

 protected:
  /// The progress indicator, or null (none, or a component that was destroyed).
  IAccessLoader* loader() const;

  bool isRetry = false;
  int retryCount = 0;

 private:
  static engine::Routine Requesting(std::shared_ptr<WebAccess> self, std::shared_ptr<engine::WebRequest> request);
  void ShowLoader();
  void HideLoader();

  std::string url_;
  std::shared_ptr<engine::WebRequest> request_;
  engine::InterfaceRef<IAccessLoader> loader_;  // reads null once a component loader is destroyed
  std::shared_ptr<IAccessLoader> ownedLoader_;
  bool loaderShown_ = false;  // this access showed the loader and has not hidden it yet
  inline static std::optional<engine::WebRequestSettings> settings_;
};

}  // namespace Vantic
