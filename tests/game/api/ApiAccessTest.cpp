/*
 * Runs the client's server calls against a real game server through the recording proxy and checks
 * three things: the form that was posted, the dialog that came up and what was left in the cache
 * and the preference store. A test queues faults with proxy_->Next before it makes the call that
 * should meet them, then steps frames until a flag, a dialog or a scene change appears, because
 * replies are handled only while the app steps. Dialog buttons are clicked directly, and the
 * return to "Title" is seen through the scene changer that the fixture installs. Most tests call
 * Login first, which registers a player and so puts "user/create" at index 0 of the recorded
 * calls.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "ApiFixture.h"
#include "engine/core/Debug.h"
#include "engine/prefs/Prefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/api/ApiAccess.h"
#include "game/api/AppWebAccess.h"
#include "engine/net/WebForm.h"
#include "game/data/Cache.h"
#include "game/data/PrefsData.h"
#include "game/data/PrefsDeffine.h"
#include "vantic/dialog/DialogManager.h"
#include "vantic/net/AccessManager.h"

using apitest::Names;
using apitest::RecordingProxy;
using apitest::Value;
using Fault = apitest::RecordingProxy::Fault;
using Vantic::AccessManager;

namespace {

// Used with regex_match, so the whole string has to fit: exactly 32 lower-case hex digits. Sixteen
// digits or upper-case ones do not match.
const std::regex kHex32("[0-9a-f]{32}");
// The text shown together with code "1012", whatever the HTTP status or the broken body was. It is
// compared exactly, so a change of wording in the game has to be repeated here.
constexpr const char* kFixed = "通信に失敗しました。タイトルへ戻ります。";

// Adds the waits that the failure tests share. The ASSERT macros in a helper leave only that
// helper, so after a failed assertion the calling test still goes on to its next line.
class ApiAccessTest : public apitest::ApiTest {
 protected:
  // Closes the error dialog and lets the move to "Title" happen.
  void CloseErrorAndReachTitle() {
    ASSERT_TRUE(error_);
    Click(error_->closeButton.Get());
    ASSERT_TRUE(StepUntil([&] { return ActiveScene() == "Title"; }));
  }
  // Frames have to be stepped here, since a dialog opens only after the reply has been handled. An
  // unset reference counts as not shown.
  bool ErrorShown() { return StepUntil([&] { return error_ && error_->IsShow(); }); }
  bool RetryShown() { return StepUntil([&] { return retry_ && retry_->IsShow(); }); }
  // An advert-period call whose request waits a minute before giving up, so only the 20-second
  // time-out check can end it early.
  std::shared_ptr<AppWebAccess> PatientAdTime(std::function<void()> done) {
    // These settings replace the fixture's one-second total limit, which would otherwise end the
    // call long before the 20-second check. They must be set before Access sends the request, and
    // they stay in force for later calls until TearDown resets them.
    engine::WebRequestSettings patient;
    patient.totalTimeout = 60;
    patient.lowSpeedTime = 60;
    Vantic::WebAccess::SetRequestSettings(patient);
    engine::WebForm form;
    form.AddField("auth_token", Cache::UserData()->authToken());
    // Access is called directly because the tests need the returned object, both to hand it to
    // TimeOutCheck and to compare it with the one in the retry dialog.
    return ApiAccess::Access("user/adtime", std::move(form), std::move(done));
  }
};

TEST_F(ApiAccessTest, FirstLaunchRegistersAndKeepsTheIdentifierOnlyAfterSuccess) {
  // Both flags start at the opposite of the expected value, so a continuation that fails to record
  // them cannot pass by accident.
  bool storedAtContinuation = true;
  bool requestingAtContinuation = false;
  bool done = false;
  ApiAccess::Title([&] {
    storedAtContinuation = PrefsData::IsKey(PrefsDeffine::UUID);
    requestingAtContinuation = AccessManager::IsRequesting();
    done = true;
  });
  // No frame has been stepped yet, so these checks show that the call is outstanding and the
  // overlay is up as soon as Title returns, while the identifier is still unsaved.
  EXPECT_TRUE(AccessManager::IsRequesting());
  EXPECT_TRUE(loader_->IsShowing());
  EXPECT_FALSE(PrefsData::IsKey(PrefsDeffine::UUID));
  ASSERT_TRUE(StepUntil([&] { return done; }));
  EXPECT_FALSE(storedAtContinuation) << "the identifier is stored after the caller's continuation";
  EXPECT_TRUE(requestingAtContinuation) << "the call counts as outstanding until its reply is handled";
  ASSERT_TRUE(WaitIdle());
  EXPECT_FALSE(loader_->IsShowing());

  auto calls = proxy_->calls();
  ASSERT_EQ(calls.size(), 1u);
  EXPECT_EQ(calls[0].path, "user/create");
  auto form = calls[0].form();
  EXPECT_EQ(Names(form), (std::vector<std::string>{"uuid", "api_token"}));
  const std::string uuid = Value(form, "uuid");
  EXPECT_TRUE(std::regex_match(uuid, kHex32)) << uuid;
  EXPECT_TRUE(std::regex_match(Value(form, "api_token"), kHex32));
  // The stored identifier has to be the one that was posted. If the two differed, the next login
  // would name a player the server has not registered.
  EXPECT_EQ(PrefsData::LoadStringData(PrefsDeffine::UUID), uuid);
  EXPECT_TRUE(PrefsData::LoadBoolUserData(PrefsDeffine::IS_HEADSUP));

  // The reply fixed the master data and gave the login token.
  ASSERT_TRUE(Cache::MasterData());
  EXPECT_FALSE(Cache::MasterData()->masterCharas().empty());
  EXPECT_FALSE(Cache::MasterData()->masterTargetValues().empty());
  EXPECT_FALSE(Cache::UserData()->authToken().empty());

  // The next start logs in with the stored identifier.
  NextProcess();
  Login();
  calls = proxy_->calls();
  ASSERT_EQ(calls.size(), 2u);
  EXPECT_EQ(calls[1].path, "auth/login");
  EXPECT_EQ(Names(calls[1].form()), (std::vector<std::string>{"uuid", "api_token"}));
  EXPECT_EQ(Value(calls[1].form(), "uuid"), uuid);
  EXPECT_FALSE(Cache::UserData()->authToken().empty());
}

// Each case plants an identifier that cannot be used and expects a new registration, one warning
// in the log and no trace of the old value there.
TEST_F(ApiAccessTest, AStoredIdentifierThatIsUnreadableOrMalformedRegistersAfresh) {
  struct Case {
    const char* name;
    std::function<void()> store;
    // An empty string means there is no text to search for, and the log check below skips that
    // case. Searching for "" would match every line at position 0.
    const char* stored;  // must not reach the log
  };
  const Case cases[] = {
      {"a value of another type", [] { PrefsData::SaveIntData(PrefsDeffine::UUID, 5); }, ""},
      {"the text for a missing value", [] { PrefsData::SaveStringData(PrefsDeffine::UUID, "false"); }, "false"},
      {"too short", [] { PrefsData::SaveStringData(PrefsDeffine::UUID, "0123456789abcdef"); }, "0123456789abcdef"},
      {"upper-case digits",
       [] { PrefsData::SaveStringData(PrefsDeffine::UUID, "0123456789ABCDEF0123456789ABCDEF"); },
       "0123456789ABCDEF0123456789ABCDEF"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    c.store();
    engine::LogCapture log;
    bool done = false;
    ApiAccess::Title([&] { done = true; });
    // Also stops when the error dialog opens, so a failing case is reported at once with the path
    // of its last call instead of running into the ten-second limit.
    ASSERT_TRUE(StepUntil([&] { return done || (error_ && error_->IsShow()); }));
    ASSERT_TRUE(done) << "the call failed: " << proxy_->calls().back().path;
    ASSERT_TRUE(WaitIdle());
    EXPECT_EQ(proxy_->calls().back().path, "user/create");
    const std::string uuid = PrefsData::LoadStringData(PrefsDeffine::UUID);
    EXPECT_TRUE(std::regex_match(uuid, kHex32)) << uuid;
    EXPECT_EQ(log.Count(engine::LogLevel::Warning, "stored player identifier"), 1);
    for (const auto& line : log.lines()) {
      if (*c.stored) {
        EXPECT_EQ(line.text.find(c.stored), std::string::npos) << line.text;
      }
    }
    // Removes the identifier this round has just registered, so that each case starts from its own
    // planted value.
    PrefsData::DeleteUserData(PrefsDeffine::UUID);
  }
}

// Compares names as an ordered list, so a field that is missing, added or moved fails the test.
// The expected table starts with the "user/create" that Login causes, which makes seven calls in
// all.
TEST_F(ApiAccessTest, EveryEndpointPostsItsFieldsInOrder) {
  Login();
  const std::string token = Cache::UserData()->authToken();
  ASSERT_FALSE(token.empty());

  int done = 0;
  auto count = [&] { ++done; };
  ApiAccess::Collect(1, 1, count);
  ASSERT_TRUE(StepUntil([&] { return done == 1; }));
  // The server chooses the round's ids, so they are read back from the cache. The first one is
  // used for AdResult and again in the expected values below.
  std::vector<int> round = Cache::UserData()->chara_ids();
  ASSERT_FALSE(round.empty());
  ASSERT_TRUE(WaitIdle());

  // One at a time, so the server sees them in this order. Some are refused (not the round's
  // Dewlets, not owned species); the forms are what counts here.
  const std::vector<std::function<void()>> more = {
      [&] { ApiAccess::AdTime(count); },
      [&] { ApiAccess::GetChara({3, 3, 7}, 1, nullptr); },
      [&] { ApiAccess::AdResult({round.front()}, 2, nullptr); },
      [&] { ApiAccess::Favorite({}, nullptr); },
      [&] { ApiAccess::Favorite({5, 9}, nullptr); },
  };
  for (const auto& call : more) {
    call();
    ASSERT_TRUE(WaitIdle());
  }

  // The values list holds just the fields whose content is known beforehand. Tokens vary from run
  // to run and are checked separately in the loop.
  struct Expected {
    const char* path;
    std::vector<std::string> names;
    std::vector<std::pair<std::string, std::string>> values;
  };
  // The ids are numbered from 1 in the order given and duplicates are kept: {3, 3, 7} becomes
  // chara_id1=3, chara_id2=3, chara_id3=7. An empty list of favourites sends no chara_id field at
  // all.
  const std::vector<Expected> expected = {
      {"user/create", {"uuid", "api_token"}, {}},
      {"collection/start", {"stage_id", "spot_id", "auth_token", "api_token"}, {{"stage_id", "1"}, {"spot_id", "1"}}},
      {"user/adtime", {"auth_token", "api_token"}, {}},
      {"collection/getchara",
       {"auth_token", "spot_id", "chara_id1", "chara_id2", "chara_id3", "api_token"},
       {{"spot_id", "1"}, {"chara_id1", "3"}, {"chara_id2", "3"}, {"chara_id3", "7"}}},
      {"collection/result", {"auth_token", "spot_id", "chara_id1", "api_token"},
       {{"spot_id", "2"}, {"chara_id1", std::to_string(round.front())}}},
      {"user/favorite", {"auth_token", "api_token"}, {}},
      {"user/favorite", {"auth_token", "chara_id1", "chara_id2", "api_token"}, {{"chara_id1", "5"}, {"chara_id2", "9"}}},
  };
  auto calls = proxy_->calls();
  // This has to be an ASSERT, because the loop below indexes expected with the positions of calls.
  ASSERT_EQ(calls.size(), expected.size());
  std::set<std::string> apiTokens;
  for (size_t i = 0; i < calls.size(); ++i) {
    SCOPED_TRACE(expected[i].path);
    auto form = calls[i].form();
    EXPECT_EQ(calls[i].path, expected[i].path);
    EXPECT_EQ(Names(form), expected[i].names);
    for (const auto& [name, value] : expected[i].values) EXPECT_EQ(Value(form, name), value) << name;
    // Call 0 is the registration, which is sent before any login token exists and therefore has no
    // auth_token field.
    if (i > 0) {
      EXPECT_EQ(Value(form, "auth_token"), token);
    }
    const std::string apiToken = Value(form, "api_token");
    EXPECT_TRUE(std::regex_match(apiToken, kHex32)) << apiToken;
    apiTokens.insert(apiToken);
  }
  // The set drops duplicates, so seven calls give seven entries only if no api_token was used
  // twice.
  EXPECT_EQ(apiTokens.size(), calls.size()) << "every call carries its own api_token";
  // Collect and AdTime are the two calls that were given the counter; the others were passed
  // nullptr.
  EXPECT_EQ(done, 2);
}

TEST_F(ApiAccessTest, HttpErrorShowsTheFixedCommunicationFailure) {
  Login();
  // Keeps the tables as they are after the login. The comparison further down is by identity, so
  // it fails if the 500 reply, whose body claims code 200, has put a new table in place.
  auto user = Cache::UserData();
  auto master = Cache::MasterData();
  auto common = Cache::Common();

  bool ran = false;
  proxy_->Next(Fault::Status500);
  ApiAccess::AdTime([&] { ran = true; });
  ASSERT_TRUE(ErrorShown());
  EXPECT_EQ(error_->shownCode(), "1012");
  EXPECT_EQ(error_->shownMessage(), kFixed);
  // Checks the text widgets as well as the dialog's own values, so content that was stored but not
  // put on screen is noticed.
  EXPECT_EQ(error_->errorCode->text(), "1012");
  EXPECT_EQ(error_->massage->text(), kFixed);
  EXPECT_FALSE(AccessManager::IsRequesting());
  EXPECT_FALSE(loader_->IsShowing());
  // Nothing of the failed call reached the tables.
  EXPECT_EQ(Cache::UserData(), user);
  EXPECT_EQ(Cache::MasterData(), master);
  EXPECT_EQ(Cache::Common(), common);

  CloseErrorAndReachTitle();
  EXPECT_FALSE(ran);
  EXPECT_EQ(sceneChanges_, (std::vector<std::string>{"Title"}));
  EXPECT_TRUE(PrefsData::IsKey(PrefsDeffine::UUID)) << "an HTTP error erases nothing";
}

TEST_F(ApiAccessTest, BodiesThatAreNotRepliesAreCommunicationFailures) {
  const char* bodies[] = {"", "<html>Bad Gateway</html>", "{}", R"({"action": {"auth_token": "x"}})", "[1, 2]",
                          R"({"common": "ok"})",
                          // The status as text: it used to show an error "0" with no message.
                          R"({"common": {"code": "200"}})",
                          // Success with fields of the wrong type: it used to store the identifier and
                          // go on with an empty login token.
                          R"({"action": {"auth_token": 7}, "common": {"code": 200, "user_data": {"u_chara": {}}}})",
                          // Success without the tables a registration promises.
                          R"({"action": {"auth_token": "t"}, "common": {"code": 200, "user_data": {"u_chara": [],
                              "u_spot": [], "u_favorite": [], "u_ad": []}}})"};
  // No login comes first, so every round is a first launch and registers again. That also keeps
  // Cache::Common() empty, which shows that none of these bodies was accepted as a reply.
  for (const char* body : bodies) {
    SCOPED_TRACE(body);
    proxy_->Next(Fault::Body, body);
    bool ran = false;
    ApiAccess::Title([&] { ran = true; });
    ASSERT_TRUE(ErrorShown());
    EXPECT_EQ(error_->shownCode(), "1012");
    EXPECT_EQ(error_->shownMessage(), kFixed);
    EXPECT_FALSE(ran);
    EXPECT_FALSE(PrefsData::IsKey(PrefsDeffine::UUID)) << "a failed register stores nothing";
    EXPECT_FALSE(Cache::Common());
    CloseErrorAndReachTitle();
    // Goes back to "Game" before the next round. Otherwise the active scene would already be
    // "Title" and the wait in CloseErrorAndReachTitle would succeed without any scene change.
    engine::SceneManager::LoadScene("Game");
    StepFrames(20);
  }
  // Each attempt registered with its own new identifier.
  std::set<std::string> uuids;
  for (const auto& call : proxy_->calls()) uuids.insert(Value(call.form(), "uuid"));
  EXPECT_EQ(uuids.size(), std::size(bodies));
}

// Code 6 is the one reply here that clears the player's data. The order matters: the dialog first,
// then the wipe on closing, then the move to Title.
TEST_F(ApiAccessTest, CodeSixWipesTheWholeStoreBeforeReturningToTitle) {
  // An identifier the server does not know, beside the other values a player has.
  PrefsData::SaveStringData(PrefsDeffine::UUID, "0123456789abcdef0123456789abcdef");
  PrefsData::SaveIntData(PrefsDeffine::IS_HEADSUP, 1);
  PrefsData::SetUserVolume(0.2f, 0.4f);
  PrefsData::AddNewDewletUserData(5);

  bool ran = false;
  ApiAccess::Title([&] { ran = true; });
  ASSERT_TRUE(ErrorShown());
  EXPECT_EQ(error_->shownCode(), "6");
  EXPECT_FALSE(error_->shownMessage().empty());
  EXPECT_EQ(error_->shownMessage(), Cache::Common()->message);
  EXPECT_EQ(Cache::Common()->code, 6);
  EXPECT_TRUE(PrefsData::IsKey(PrefsDeffine::UUID)) << "nothing is erased before the player closes the dialog";

  CloseErrorAndReachTitle();
  EXPECT_FALSE(ran);
  // The scene changer notes whether the store has any keys before it starts loading. A single true
  // entry shows that there was one scene change and that the wipe came before it.
  ASSERT_EQ(storeEmptyAtChange_, (std::vector<bool>{true})) << "the store is empty when the move to Title starts";
  NextProcess();
  EXPECT_FALSE(PrefsData::IsKey(PrefsDeffine::UUID));
  EXPECT_FALSE(PrefsData::LoadBoolUserData(PrefsDeffine::IS_HEADSUP)) << "the next start shows the first-launch notice";
  EXPECT_TRUE(PrefsData::NewDewletUserData().empty());
  // The volume has to be loaded again after the restart. Reading 1.0 instead of the 0.2 saved
  // above shows that the saved volume is gone too.
  PrefsData::LoadUserVolume();
  EXPECT_EQ(PrefsData::BgmVolume(), 1.0f);
}

TEST_F(ApiAccessTest, OtherCodesShowTheReplysCodeAndMessage) {
  Login();
  Cache::SetUserData(std::make_shared<UserData>());  // no login token: the server refuses the call
  bool ran = false;
  ApiAccess::AdTime([&] { ran = true; });
  ASSERT_TRUE(ErrorShown());
  ASSERT_TRUE(Cache::Common());
  EXPECT_NE(Cache::Common()->code, 200);
  EXPECT_NE(Cache::Common()->code, 6);
  EXPECT_EQ(error_->shownCode(), std::to_string(Cache::Common()->code));
  EXPECT_EQ(error_->shownMessage(), Cache::Common()->message);
  CloseErrorAndReachTitle();
  EXPECT_FALSE(ran);
  EXPECT_TRUE(PrefsData::IsKey(PrefsDeffine::UUID));
  // The counterpart of the code 6 test: the move to Title is the same, but the store still has its
  // keys when it starts.
  EXPECT_EQ(storeEmptyAtChange_, (std::vector<bool>{false}));
}

// A time-out leads to the retry dialog and not to the error dialog. Deciding to retry sends the
// recorded form once more, and the continuation runs only after that second attempt has been
// answered.
TEST_F(ApiAccessTest, ASilentServerEndsInTheRetryDialogAndDecideResendsTheSameForm) {
  Login();
  bool ran = false;
  proxy_->Next(Fault::Hang);
  const auto start = std::chrono::steady_clock::now();
  ApiAccess::AdTime([&] { ran = true; });
  ASSERT_TRUE(RetryShown());
  // Given up after the configured total time of 1 s, well before anything else would end it.
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(4));
  EXPECT_FALSE(AccessManager::IsRequesting());
  EXPECT_FALSE(loader_->IsShowing());
  EXPECT_FALSE(ran);

  Click(retry_->decideButton.Get());
  // Checked without stepping a frame, so the click itself has to start the new request and bring
  // the overlay back.
  EXPECT_TRUE(AccessManager::IsRequesting());
  EXPECT_TRUE(loader_->IsShowing()) << "the overlay comes back for the retry";
  ASSERT_TRUE(StepUntil([&] { return ran; }));
  ASSERT_TRUE(WaitIdle());
  EXPECT_FALSE(loader_->IsShowing());

  auto calls = proxy_->calls();
  // The three calls are the registration by Login, the attempt that hung and the retry. The single
  // queued fault was used up by the attempt, so the retry reaches the real server.
  ASSERT_EQ(calls.size(), 3u);
  EXPECT_EQ(calls[1].path, "user/adtime");
  EXPECT_EQ(calls[2].path, "user/adtime");
  EXPECT_EQ(calls[2].body, calls[1].body) << "a retry sends the same form, api_token included";
  EXPECT_TRUE(sceneChanges_.empty());
}

TEST_F(ApiAccessTest, NoConnectionOffersRetryAndCancelGoesToTitle) {
  // Nothing listens on this port, so the connection fails without reaching the proxy. This covers
  // a failure to connect, where the test above covers a connection that gets no answer.
  AppWebAccess::SetHostUrl("http://127.0.0.1:" + std::to_string(apitest::ClosedPort()));
  bool ran = false;
  ApiAccess::Title([&] { ran = true; });
  ASSERT_TRUE(RetryShown());
  Click(retry_->cancelButton.Get());
  ASSERT_TRUE(StepUntil([&] { return ActiveScene() == "Title"; }));
  EXPECT_FALSE(ran);
  EXPECT_FALSE(PrefsData::IsKey(PrefsDeffine::UUID));
}

TEST_F(ApiAccessTest, TheBackKeyOnEitherDialogReturnsToTitle) {
  AppWebAccess::SetHostUrl("http://127.0.0.1:" + std::to_string(apitest::ClosedPort()));
  ApiAccess::Title(nullptr);
  ASSERT_TRUE(RetryShown());
  Vantic::Dialog::DialogManager::GetInstance().OnAndroidBackKey();
  ASSERT_TRUE(StepUntil([&] { return ActiveScene() == "Title"; }));
  EXPECT_EQ(sceneChanges_, (std::vector<std::string>{"Title"}));
  // The scene can change before the dialog has finished closing. Waiting for it to hide lets the
  // second half start with no dialog on screen.
  ASSERT_TRUE(StepUntil([&] { return retry_->IsHide(); }));

  AppWebAccess::SetHostUrl(proxy_->BaseUrl());
  proxy_->Next(Fault::Status500);
  ApiAccess::Title(nullptr);
  ASSERT_TRUE(ErrorShown());
  Vantic::Dialog::DialogManager::GetInstance().OnAndroidBackKey();
  // A fixed number of frames is used because "Title" is already active and waiting for it would
  // end at once. The second move shows only in the recorded list.
  StepFrames(30);
  EXPECT_EQ(sceneChanges_, (std::vector<std::string>{"Title", "Title"}));
  // Closing twice changes scenes once.
  error_->Hide();
  EXPECT_EQ(sceneChanges_.size(), 2u);
}

// Two calls fail while there is one retry dialog. The second failure has to wait its turn, or
// deciding would resend the wrong call and the first would be lost.
TEST_F(ApiAccessTest, ASecondFailureWaitsUntilTheDialogHasClosed) {
  Login();
  proxy_->Next(Fault::Hang);
  proxy_->Next(Fault::Hang);
  int adTime = 0, collect = 0;
  ApiAccess::AdTime([&] { ++adTime; });
  ApiAccess::Collect(1, 1, [&] { ++collect; });
  ASSERT_TRUE(RetryShown());
  // Holding the pointer keeps the object alive, so a later access cannot get the same address and
  // be mistaken for this one.
  auto first = retry_->webAccess();
  ASSERT_TRUE(first);
  ASSERT_TRUE(WaitIdle());  // both calls have failed by now
  StepFrames(30);
  EXPECT_EQ(retry_->webAccess(), first) << "the dialog on screen keeps the call it was shown for";

  Click(retry_->decideButton.Get());
  // The first dialog may still be on screen just after the click, so IsShow alone is not enough.
  // The wait also requires a different access.
  ASSERT_TRUE(StepUntil([&] { return retry_->IsShow() && retry_->webAccess() != first; }));
  auto second = retry_->webAccess();
  Click(retry_->decideButton.Get());
  ASSERT_TRUE(StepUntil([&] { return adTime == 1 && collect == 1; }));
  ASSERT_TRUE(WaitIdle());

  // Each retry resent its own call's form.
  auto calls = proxy_->calls();
  // One registration, two attempts that hung and two retries make five.
  ASSERT_EQ(calls.size(), 5u);
  // The two attempts were sent side by side and may reach the proxy in either order, so the
  // original body is found by path among calls 1 and 2.
  auto original = [&](const std::string& path) {
    for (size_t i = 1; i <= 2; ++i)
      if (calls[i].path == path) return calls[i].body;
    return std::string();
  };
  const std::string firstPath = std::dynamic_pointer_cast<AppWebAccess>(first)->path();
  const std::string secondPath = std::dynamic_pointer_cast<AppWebAccess>(second)->path();
  EXPECT_NE(firstPath, secondPath);
  EXPECT_EQ(calls[3].path, firstPath);
  EXPECT_EQ(calls[3].body, original(firstPath));
  EXPECT_EQ(calls[4].path, secondPath);
  EXPECT_EQ(calls[4].body, original(secondPath));
  EXPECT_NE(second, first);
}

TEST_F(ApiAccessTest, ASecondErrorKeepsTheFirstErrorsContentUntilItCloses) {
  Login();
  proxy_->Next(Fault::Status500);
  ApiAccess::AdTime(nullptr);
  ASSERT_TRUE(ErrorShown());
  // Replaces the user data with one that has no login token. The second call then fails in another
  // way, with reply code 10, and the two errors can be told apart.
  Cache::SetUserData(std::make_shared<UserData>());
  ApiAccess::AdTime(nullptr);  // refused with a reply code while the first dialog shows
  ASSERT_TRUE(WaitIdle());
  StepFrames(30);
  EXPECT_EQ(error_->shownCode(), "1012");
  EXPECT_EQ(error_->errorCode->text(), "1012");
  // Closing the first starts the move to Title; the second is shown once the first has gone.
  Click(error_->closeButton.Get());
  // Waits for the code as well, since the dialog still counts as shown with the first error's
  // content until it has closed.
  ASSERT_TRUE(StepUntil([&] { return error_->IsShow() && error_->shownCode() == "10"; }));
  EXPECT_EQ(error_->errorCode->text(), "10");
  EXPECT_EQ(sceneChanges_, (std::vector<std::string>{"Title"}));
  Click(error_->closeButton.Get());
  // No frame runs between the click and this check, so closing the dialog has to ask for the scene
  // change straight away.
  EXPECT_EQ(sceneChanges_, (std::vector<std::string>{"Title", "Title"}));
}

TEST_F(ApiAccessTest, TimeOutCheckCancelsACallStillRunningAndOffersRetry) {
  Login();
  proxy_->Next(Fault::Hang);
  bool ran = false;
  auto access = PatientAdTime([&] { ran = true; });
  ApiAccess::Require().StartCoroutine(ApiAccess::TimeOutCheck(access));
  // Twenty seconds of game time pass in a moment on the virtual clock.
  for (int i = 0; i < 195; ++i) app_->Step(0.1f);
  EXPECT_TRUE(AccessManager::IsRequesting());
  ASSERT_TRUE(RetryShown());
  EXPECT_FALSE(access->request()) << "the running attempt was cancelled";
  EXPECT_FALSE(AccessManager::IsRequesting());
  EXPECT_EQ(retry_->webAccess(), access);
  // The hang was used up by the cancelled attempt, so this retry is passed on and the original
  // continuation runs at last.
  Click(retry_->decideButton.Get());
  ASSERT_TRUE(StepUntil([&] { return ran; }));
}

TEST_F(ApiAccessTest, TimeOutCheckLeavesACallThatHasAnsweredAloneWhileAnotherRuns) {
  Login();
  int ran = 0;
  auto answered = PatientAdTime([&] { ++ran; });
  ApiAccess::Require().StartCoroutine(ApiAccess::TimeOutCheck(answered));
  ASSERT_TRUE(StepUntil([&] { return ran == 1; }));
  // The second call hangs under the patient settings made above, so it is still outstanding when
  // the check for the first call falls due. A check that asked only whether something is being
  // requested would cancel it.
  proxy_->Next(Fault::Hang);
  ApiAccess::Collect(1, 1, nullptr);
  // 210 steps of 0.1 s make 21 s, which is past the 20-second limit.
  for (int i = 0; i < 210; ++i) app_->Step(0.1f);
  StepFrames(10);
  EXPECT_FALSE(retry_->IsShow()) << "no retry is offered for a call that has answered";
  EXPECT_EQ(ran, 1);
  EXPECT_TRUE(AccessManager::IsRequesting()) << "the other call is not cancelled either";
}

TEST_F(ApiAccessTest, NeitherIdentifierNorTokenReachesTheLog) {
  // Capturing starts before Login, so the lines logged during registration are searched too. The
  // calls after it add a successful request and a failed one.
  engine::LogCapture log;
  Login();
  ApiAccess::AdTime(nullptr);
  proxy_->Next(Fault::Status500);
  ApiAccess::AdTime(nullptr);
  ASSERT_TRUE(ErrorShown());
  const std::string uuid = PrefsData::LoadStringData(PrefsDeffine::UUID);
  const std::string token = Cache::UserData()->authToken();
  // Guards the loop below, which would check nothing if no line had been captured.
  ASSERT_FALSE(log.lines().empty());
  for (const auto& line : log.lines()) {
    EXPECT_EQ(line.text.find(uuid), std::string::npos) << line.text;
    EXPECT_EQ(line.text.find(token), std::string::npos) << line.text;
  }
}

TEST_F(ApiAccessTest, SendingACallThatIsInFlightAgainIsRefused) {
  Login();
  // Access has already sent the request, so the SendRequest below is a second send of the same
  // object. The proxy handles only POST and answers this GET with 404.
  auto access = ApiAccess::Access("user/adtime", std::nullopt, nullptr);  // no form: a GET the server does not serve
  engine::LogCapture log;
  AccessManager::SendRequest(access);
  EXPECT_EQ(log.Count(engine::LogLevel::Warning, "リクエスト中の再リクエスト要求です"), 1);
  ASSERT_TRUE(ErrorShown());  // 404: an HTTP error
  EXPECT_EQ(error_->shownCode(), "1012");
}

}  // namespace
