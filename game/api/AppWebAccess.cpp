#include "game/api/AppWebAccess.h"

#include "engine/core/Debug.h"
#include "game/api/AccessUrl.h"
#include "game/api/ApiAccess.h"
#include "game/api/AppAccessLoader.h"
#include "game/data/Cache.h"
#include "game/data/PrefsData.h"

const std::string& AppWebAccess::hostUrl() { return hostUrl_; }

void AppWebAccess::SetHostUrl(std::string url) {
  if (!url.empty() && url.back() != '/') url += '/';
  hostUrl_ = std::move(url);
}

AppWebAccess::AppWebAccess(const std::string& url, std::optional<engine::WebForm> form_,
                           std::function<void()> successCallBack_)
    : Vantic::WebAccess(static_cast<Vantic::IAccessLoader*>(AppAccessLoader::Instance())),
      form(std::move(form_)),
      successCallBack(std::move(successCallBack_)),
      path_(url) {
  if (hostUrl_.empty()) engine::Debug::LogError("server call: no server address is set");
  SetUrl(hostUrl_ + url);
  // Added before the manager's own handler, so the reply is judged while the call still counts
  // as outstanding.
  OnResponse.Add([this](Vantic::WebAccess& access) { Response(access); });
}

std::shared_ptr<engine::WebRequest> AppWebAccess::CreateWebRequest(const std::string& url) {
  auto request = form ? engine::WebRequest::Post(url, *form) : engine::WebRequest::Get(url);
  request->SetSettings(RequestSettings());
  return request;
}

void AppWebAccess::Response(Vantic::WebAccess& webAccess) {
  const auto request = webAccess.request();
  if (!request) return;  // cancelled: whoever cancelled decides what follows

  switch (request->result()) {
    case engine::WebRequestResult::ProtocolError:
      engine::Debug::LogWarningFormat("server call {}: HTTP status {}", path_, request->responseCode());
      ApiAccess::ShowCommunicationError();
      return;
    case engine::WebRequestResult::ConnectionError:
    case engine::WebRequestResult::InProgress:
      engine::Debug::LogWarningFormat("server call {}: no answer ({})", path_, request->error());
      ApiAccess::ShowRetry(shared_from_this());
      return;
    case engine::WebRequestResult::Success:
      break;
  }

  // Parsed once; the status is taken first so that it is known whatever the code.
  // Nothing of a reply that fails the check is stored, not even its status.
  auto reply = Cache::ParseReply(request->text(), AccessUrl::PromisedTables(path_));
  if (!reply) {
    engine::Debug::LogWarningFormat("server call {}: the answer is not a reply of the game server", path_);
    ApiAccess::ShowCommunicationError();
    return;
  }
  ::Common status(*reply);
  Cache::SetCommon(std::make_shared<const ::Common>(status));

  if (status.code == 200) {
    Cache::SetMasterData(*reply);
    Cache::SetCommonData(*reply);
    if (successCallBack) successCallBack();
    return;
  }
  engine::Debug::LogWarningFormat("server call {}: reply code {}", path_, status.code);
  if (status.code == 6) {
    // The server no longer knows this player: forget everything so the next start registers anew.
    ApiAccess::ShowReplyError(status, [] { PrefsData::DeleteAllUserData(); });
    return;
  }
  ApiAccess::ShowReplyError(status, nullptr);
}
