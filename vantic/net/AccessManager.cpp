#include "vantic/net/AccessManager.h"

#include <algorithm>
#include <optional>

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "vantic/net/WebAccess.h"

namespace Vantic {

AccessManager& AccessManager::Require() {
  if (AccessManager* m = Instance()) return *m;
  // Normally the system scene holds the manager; a program without it still gets one.
  engine::GameObject* go = engine::GameObject::Create("AccessManager");
  engine::GameObject::DontDestroyOnLoad(go);
  return *go->AddComponent<AccessManager>();
}

bool AccessManager::IsRequesting() {
  AccessManager* m = Instance();
  return m && !m->m_AccessList.empty();
}

bool AccessManager::IsRegistered(const WebAccess* access) const {
  return std::any_of(m_AccessList.begin(), m_AccessList.end(), [&](const auto& a) { return a.get() == access; });
}

void AccessManager::Unregister(const WebAccess* access) {
  std::erase_if(m_AccessList, [&](const auto& a) { return a.get() == access; });
}

void AccessManager::SendRequest(const std::shared_ptr<WebAccess>& request) {
  if (!request) return;
  AccessManager& m = Require();
  std::optional<int> addedHandler;
  if (!m.IsRegistered(request.get())) {
    m.m_AccessList.push_back(request);
    // One-shot: after the handlers added earlier have seen the answer, the access leaves the
    // registry. The handler finds the manager again, since it may outlive this one.
    auto token = std::make_shared<int>(0);
    *token = request->OnResponse.Add([token](WebAccess& access) {
      // A handler before this one already started a new attempt: stay registered for it.
      if (access.request() && !access.request()->isDone()) return;
      access.OnResponse.Remove(*token);
      if (AccessManager* current = Instance()) current->Unregister(&access);
    });
    addedHandler = *token;
  }
  engine::Routine routine = request->SendRequest();
  if (!routine) {
    // Nothing started (the access logged why). An attempt already in flight keeps its
    // registration; otherwise nothing would ever answer and release this one.
    if (!request->request()) {
      if (addedHandler) request->OnResponse.Remove(*addedHandler);
      m.Unregister(request.get());
    }
    return;
  }
  engine::RoutineHandle handle = m.StartCoroutine(std::move(routine));
  // The first step may already have answered (a refused address fails at once) and even retried.
  if (handle.IsRunning()) request->requester = handle;
}

void AccessManager::RetryRequest(const std::shared_ptr<WebAccess>& request) {
  if (!request) return;
  request->RetryRequest();
  request->Dispose();
  SendRequest(request);
}

void AccessManager::CancelRequest(const std::shared_ptr<WebAccess>& request) {
  if (!request) return;
  if (AccessManager* m = Instance(); m && request->requester) m->StopCoroutine(request->requester);
  request->CancelRequest();
}

void AccessManager::AllCancelRequest() {
  AccessManager* m = Instance();
  if (!m) return;
  // Each cancel unregisters its access, so walk a copy.
  auto accesses = m->m_AccessList;
  for (const auto& access : accesses) CancelRequest(access);
}

void AccessManager::OnDestroy() {
  // The routines die with the component; the accesses they followed are abandoned, not answered.
  auto accesses = std::move(m_AccessList);
  m_AccessList.clear();
  for (const auto& access : accesses) access->Dispose();
  SingletonComponent<AccessManager>::OnDestroy();
}

}  // namespace Vantic
