#pragma once
// Runs web accesses frame by frame and keeps the registry of those still outstanding.
//
//   auto access = std::make_shared<Vantic::WebAccess>();
//   access->SetUrl("https://example.org/");
//   access->OnResponse.Add([](Vantic::WebAccess& a) { ... a.request() ... });
//   Vantic::AccessManager::SendRequest(access);
//   ...
//   if (Vantic::AccessManager::IsRequesting()) ...   // until every handler ran
//
// An access is registered from its send until its OnResponse handlers have run (or it was
// cancelled); the handler the manager adds to unregister it runs after the handlers added before
// the first send, so IsRequesting stays true until the caller has handled the answer.
//
// The manager is a component of the system scene; when none is loaded the first send makes one
// on a persistent object. Main thread only.
#include <memory>
#include <vector>

#include "engine/core/Routine.h"
#include "vantic/core/SingletonComponent.h"

namespace Vantic {

class WebAccess;

class AccessManager : public SingletonComponent<AccessManager> {
 public:
  /// What the manager asks of an access.
  class IRequester {
   public:
    virtual ~IRequester() = default;
    /// Starts an attempt; returns the routine that follows it, or an empty routine when nothing
    /// was started.
    virtual engine::Routine SendRequest() = 0;
    /// Counts a retry (sends nothing by itself).
    virtual void RetryRequest() = 0;
    /// Abandons the attempt in flight.
    virtual void CancelRequest() = 0;
  };

  /// True while at least one access is registered.
  static bool IsRequesting();
  /// Registers the access (unless it is registered) and starts its attempt, the following
  /// routine running on the manager. An access that starts nothing (no request could be made) is
  /// not left registered.
  static void SendRequest(const std::shared_ptr<WebAccess>& request);
  /// Counts a retry, releases the old request and sends the same access again.
  static void RetryRequest(const std::shared_ptr<WebAccess>& request);
  /// Stops the access's routine and cancels it (its handlers run with no request).
  static void CancelRequest(const std::shared_ptr<WebAccess>& request);
  /// Cancels every registered access.
  static void AllCancelRequest();

  /// The manager: the one in the loaded scenes, else a new one on a persistent object.
  static AccessManager& Require();
  /// Number of registered accesses.
  size_t accessCount() const { return m_AccessList.size(); }

  /// The routines end with the component; the accesses still registered are released unanswered.
  void OnDestroy() override;

 private:
  bool IsRegistered(const WebAccess* access) const;
  void Unregister(const WebAccess* access);

  // The registered accesses in the order they were sent; holding them keeps them alive until
  // they are answered.
  std::vector<std::shared_ptr<WebAccess>> m_AccessList;
};

}  // namespace Vantic
