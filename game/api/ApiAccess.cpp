/*
 * Builds the form for each server operation, sends it, and turns failures into dialogs or a return
 * to the title. The operations all pass through Access, which adds the per-call token and hands
 * the request to AccessManager. ShowCommunicationError, ShowReplyError and ShowRetry look up their
 * dialog and start ShowModalRoutine on the component, so the dialog is filled and shown once it is
 * free. The login token comes from Cache when a form is built, so a user must be cached before the
 * operations that send it.
 */
#include "game/api/ApiAccess.h"

#include <algorithm>

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "game/api/AccessErrorModal.h"
#include "game/api/AccessRetryModal.h"
#include "game/api/AccessUrl.h"
#include "game/api/AppWebAccess.h"
#include "game/data/Cache.h"
#include "game/data/PrefsData.h"
#include "game/data/PrefsDeffine.h"
#include "game/data/Uuid.h"
#include "vantic/dialog/DialogManager.h"
#include "vantic/net/AccessManager.h"

ApiAccess& ApiAccess::Require() {
  if (ApiAccess* a = Instance()) return *a;
  engine::GameObject* go = engine::GameObject::Create("ApiAccess");
  // A coroutine ends with the object that runs it, so this one has to survive scene loads for a
  // waiting dialog routine to finish.
  engine::GameObject::DontDestroyOnLoad(go);
  return *go->AddComponent<ApiAccess>();
}

std::string ApiAccess::AuthToken() {
  // With no cached user the token is an empty string, and the field is still sent.
  auto user = Cache::UserData();
  return user ? user->authToken() : std::string();
}

void ApiAccess::AddIdFields(engine::WebForm& form, const std::vector<int>& charaIds) {
  // Numbering starts at 1: {7, 7, 3} gives chara_id1=7, chara_id2=7 and chara_id3=3. An empty list
  // adds no fields.
  for (size_t i = 0; i < charaIds.size(); ++i) form.AddField("chara_id" + std::to_string(i + 1), charaIds[i]);
}

namespace {
// What this game stores as a player identifier: 32 lower-case hexadecimal digits.
bool IsIdentifier(const std::string& s) {
  // The length is tested first. A GUID written with hyphens has 36 characters and is refused, as
  // is one with upper-case digits.
  return s.size() == 32 &&
         std::all_of(s.begin(), s.end(), [](char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'); });
}
}  // namespace

void ApiAccess::Title(Action callBack) {
  engine::WebForm form;
  // Testing for the key first lets a first run go straight to registration without the warning
  // about a damaged identifier.
  if (PrefsData::IsKey(PrefsDeffine::UUID)) {
    std::string stored = PrefsData::LoadStringData(PrefsDeffine::UUID);
    if (IsIdentifier(stored)) {
      form.AddField("uuid", std::move(stored));
      Access(AccessUrl::loginUrl, std::move(form), std::move(callBack));
      return;
    }
    // A damaged identifier cannot log anyone in; the value itself stays out of the log.
    engine::Debug::LogWarning("the stored player identifier cannot be read or is malformed; registering a new one");
  }
  // The identifier is kept only once the server has accepted it, so a failed register leaves
  // nothing behind and the next attempt starts afresh.
  std::string uuid = Uuid::NewGuid();
  // Copied rather than moved, because the success callback below needs the same value to store it.
  form.AddField("uuid", uuid);
  Access(AccessUrl::createUrl, std::move(form), [callBack = std::move(callBack), uuid] {
    if (callBack) callBack();
    PrefsData::SaveStringData(PrefsDeffine::UUID, uuid);
    PrefsData::SaveIntData(PrefsDeffine::IS_HEADSUP, 1);
  });
}

void ApiAccess::AdTime(Action callBack) {
  engine::WebForm form;
  form.AddField("auth_token", AuthToken());
  Access(AccessUrl::adTimeUrl, std::move(form), std::move(callBack));
}

void ApiAccess::Collect(int stage_id, int spot_id, Action callBack) {
  engine::WebForm form;
  form.AddField("stage_id", stage_id);
  form.AddField("spot_id", spot_id);
  form.AddField("auth_token", AuthToken());
  Access(AccessUrl::collectionUrl, std::move(form), std::move(callBack));
}

void ApiAccess::GetChara(const std::vector<int>& charaIds, int spot_id, Action callBack) {
  engine::WebForm form;
  form.AddField("auth_token", AuthToken());
  form.AddField("spot_id", spot_id);
  AddIdFields(form, charaIds);
  Access(AccessUrl::getCharaUrl, std::move(form), std::move(callBack));
}

void ApiAccess::AdResult(const std::vector<int>& charaIds, int spot_id, Action callBack) {
  engine::WebForm form;
  form.AddField("auth_token", AuthToken());
  form.AddField("spot_id", spot_id);
  AddIdFields(form, charaIds);
  Access(AccessUrl::adResultUrl, std::move(form), std::move(callBack));
}

void ApiAccess::Favorite(const std::vector<int>& charaIds, Action callBack) {
  engine::WebForm form;
  form.AddField("auth_token", AuthToken());
  AddIdFields(form, charaIds);
  Access(AccessUrl::favoriteUrl, std::move(form), std::move(callBack));
}

std::shared_ptr<AppWebAccess> ApiAccess::Access(const std::string& url, std::optional<engine::WebForm> form,
                                                Action callback) {
  // A fresh token per call: the server replays a repeated token instead of acting twice.
  if (form) form->AddField("api_token", Uuid::NewGuid());
  // The access takes over the form, so the token has to be added before this line. Shared
  // ownership lets the caller keep a handle to the call or ignore it.
  auto access = std::make_shared<AppWebAccess>(url, std::move(form), std::move(callback));
  Vantic::AccessManager::SendRequest(access);
  return access;
}

engine::Routine ApiAccess::ShowModalRoutine(engine::Ref<Vantic::Dialog::BaseDialog> modal, Action prepare) {
  while (modal && modal->IsShow()) co_await engine::NextFrame();
  if (!modal) co_return;  // its scene went away meanwhile
  // Nothing yields between filling and showing, so another routine waiting for the same dialog
  // cannot replace the content in between.
  if (prepare) prepare();
  modal->Show();
}

engine::Routine ApiAccess::TimeOutCheck(std::shared_ptr<AppWebAccess> appWebAccess) {
  co_await engine::WaitForSeconds(TIME_OUT_SECOND);
  // Only this call counts: another one still running says nothing about whether it has answered.
  if (!appWebAccess || !appWebAccess->request() || appWebAccess->request()->isDone()) co_return;
  // Cancelled before the dialog is offered, because its decide button resends nothing while the
  // call still has a request().
  Vantic::AccessManager::CancelRequest(appWebAccess);
  ShowRetry(appWebAccess);
}

void ApiAccess::ShowCommunicationError() {
  auto* modal = Vantic::Dialog::DialogManager::GetInstance().GetDialog<AccessErrorModal>();
  if (!modal) {
    engine::Debug::LogError("server call failed and this scene has no AccessErrorModal; returning to the title");
    ReturnToTitle();
    return;
  }
  // The dialog may be destroyed with its scene during the wait, so the routine and the prepare
  // step each test this Ref instead of using the raw pointer.
  engine::Ref<AccessErrorModal> ref(modal);
  Require().StartCoroutine(ShowModalRoutine(ref, [ref] {
    if (ref) ref->CommunicationFailure();
  }));
}

void ApiAccess::ShowReplyError(const Common& status, Action onClose) {
  auto* modal = Vantic::Dialog::DialogManager::GetInstance().GetDialog<AccessErrorModal>();
  if (!modal) {
    engine::Debug::LogErrorFormat("server call failed (code {}) and this scene has no AccessErrorModal; "
                                  "returning to the title",
                                  status.code);
    // With no dialog to close, the close action runs here, in the same order as in
    // AccessErrorModal: first the action, then the title.
    if (onClose) onClose();
    ReturnToTitle();
    return;
  }
  engine::Ref<AccessErrorModal> ref(modal);
  // The status is captured by value, since the routine may wait many frames and the caller's
  // reference may be gone by then.
  Require().StartCoroutine(ShowModalRoutine(ref, [ref, status, onClose = std::move(onClose)] {
    if (ref) ref->CallBackByCode(onClose, status);
  }));
}

void ApiAccess::ShowRetry(std::shared_ptr<Vantic::WebAccess> webAccess) {
  auto* modal = Vantic::Dialog::DialogManager::GetInstance().GetDialog<AccessRetryModal>();
  if (!modal) {
    engine::Debug::LogError("server call got no answer and this scene has no AccessRetryModal; returning to the title");
    ReturnToTitle();
    return;
  }
  engine::Ref<AccessRetryModal> ref(modal);
  // The closure keeps the call alive during the wait; Initialize then gives the dialog its own
  // share of it.
  Require().StartCoroutine(ShowModalRoutine(ref, [ref, webAccess = std::move(webAccess)] {
    if (ref) ref->Initialize(webAccess);
  }));
}

void ApiAccess::ReturnToTitle() { ChangeScene(TITLE_SCENE); }

// An empty changer is accepted and brings back the engine's own scene loading.
void ApiAccess::SetSceneChanger(SceneChanger changer) { sceneChanger_ = std::move(changer); }

void ApiAccess::ChangeScene(const std::string& sceneName) {
  if (sceneChanger_) {
    sceneChanger_(sceneName);
    return;
  }
  // Deferred, like the scene controller's move: the caller (a dialog's close) finishes first.
  engine::SceneManager::LoadSceneAsync(sceneName, engine::LoadSceneMode::Single);
}
