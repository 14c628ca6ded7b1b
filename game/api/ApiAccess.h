#pragma once
// The game server's endpoints, one static operation each. Every operation posts its form with
// the login token ("auth_token") and a fresh per-request token ("api_token", new for every call;
// a retry resends the same form), shows the waiting overlay, and runs `callBack` only after a
// reply with code 200 has been stored in Cache. Failures are shown as dialogs (see AppWebAccess);
// callers never see them.
//
//   ApiAccess::Title([] { SceneController::Instance()->NextScene("Home"); });
//
// The component runs the routines that show the dialogs; it lives in the scenes that call the
// server (one is made on a persistent object when none is loaded).
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/net/WebForm.h"
#include "game/data/Common.h"
#include "vantic/core/SingletonComponent.h"
#include "vantic/dialog/BaseDialog.h"

class AppWebAccess;
namespace Vantic {
class WebAccess;
}

class ApiAccess final : public Vantic::SingletonComponent<ApiAccess> {
 public:
  using Action = std::function<void()>;
  /// Changes to a scene by name (the game's scene controller, with its fade).
  using SceneChanger = std::function<void(const std::string& sceneName)>;

  /// The scene every failure returns to.
  static constexpr const char* TITLE_SCENE = "Title";
  /// Seconds TimeOutCheck waits.
  static constexpr float TIME_OUT_SECOND = 20.0f;

  /// Logs in with the stored identifier ("auth/login"), or, when none is stored (or the stored
  /// one cannot be read or is not 32 lower-case hex digits, logged), registers a new one
  /// ("user/create"); the new identifier and "isHeadsUp" = 1 are stored only after a
  /// reply with code 200, once `callBack` has run.
  static void Title(Action callBack);
  /// "user/adtime": starts the advert period.
  static void AdTime(Action callBack);
  /// "collection/start": opens a round at a spot.
  static void Collect(int stage_id, int spot_id, Action callBack);
  /// "collection/getchara": reports the Dewlets caught ("chara_id1".. in order, repeats kept).
  static void GetChara(const std::vector<int>& charaIds, int spot_id, Action callBack);
  /// "collection/result": recovers the round's escaped Dewlets after an advert.
  static void AdResult(const std::vector<int>& charaIds, int spot_id, Action callBack);
  /// "user/favorite": the favourite species ("chara_id1".. in order).
  static void Favorite(const std::vector<int>& charaIds, Action callBack);

  /// Adds "api_token" to the form (when there is one) and sends an AppWebAccess for `url`.
  static std::shared_ptr<AppWebAccess> Access(const std::string& url, std::optional<engine::WebForm> form,
                                              Action callback);

  /// Waits while `modal` is shown, then runs `prepare` (fills the dialog for this failure) and
  /// shows it, so a dialog already on screen keeps its own content until it has closed.
  static engine::Routine ShowModalRoutine(engine::Ref<Vantic::Dialog::BaseDialog> modal, Action prepare);
  /// Waits TIME_OUT_SECOND, then, if `appWebAccess` is still waiting for its answer, cancels it
  /// and offers the retry dialog for it. (Calls are bounded by the web layer's time limits; nothing
  /// in the game starts this routine.)
  static engine::Routine TimeOutCheck(std::shared_ptr<AppWebAccess> appWebAccess);

  /// Shows AccessErrorModal in its communication-failure form ("1012", fixed message).
  static void ShowCommunicationError();
  /// Shows AccessErrorModal for a reply whose code was not 200; closing runs `onClose` (if any)
  /// and returns to "Title".
  static void ShowReplyError(const Common& status, Action onClose);
  /// Shows AccessRetryModal for a call that got no answer.
  static void ShowRetry(std::shared_ptr<Vantic::WebAccess> webAccess);

  /// Goes to "Title" through the scene changer.
  static void ReturnToTitle();
  /// Sets how scenes are changed (the game wires its scene controller; without one the engine
  /// loads the scene on a later frame, without a fade).
  static void SetSceneChanger(SceneChanger changer);
  /// Changes to `sceneName` through the scene changer.
  static void ChangeScene(const std::string& sceneName);

  /// The component: the one in the loaded scenes, else a new one on a persistent object.
  static ApiAccess& Require();

 private:
  static void AddIdFields(engine::WebForm& form, const std::vector<int>& charaIds);
  static std::string AuthToken();
  inline static SceneChanger sceneChanger_;
};
