// The advert components against the real game server on loopback, with the scripted advert
// service: the advertiser's three endings, the advert-period button from tap to countdown, and
// the period's length whatever the server's time zone.
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <thread>

#include <nlohmann/json.hpp>

#include "engine/ads/AdvertService.h"
#include "engine/ads/ScriptedAdvertService.h"
#include "engine/core/App.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/prefs/Prefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/ads/AdDialog.h"
#include "game/ads/AdPeriod.h"
#include "game/ads/AdTime.h"
#include "game/ads/AdTimeUi.h"
#include "game/ads/AdViews.h"
#include "game/ads/Advertiser.h"
#include "game/ads/AdvertiseErrorModal.h"
#include "game/api/AccessSystem.h"
#include "game/api/ApiAccess.h"
#include "game/api/AppWebAccess.h"
#include "game/data/Cache.h"
#include "game/data/PrefsData.h"
#include "game/nav/Initialize.h"
#include "game/nav/SystemScene.h"
#include "game/menus/DialogLook.h"
#include "server/GameServer.h"
#include "tests/support/TempFolder.h"
#include "vantic/dialog/DialogContainer.h"
#include "vantic/dialog/DialogManager.h"
#include "vantic/net/AccessManager.h"

namespace {

// Game time advances by this fixed amount per Step(), whatever the real time taken, so ten minutes
// of countdown can be played through quickly.
constexpr float kFrame = 1.0f / 60.0f;
constexpr const char* kScene = "AdsTest";

// A screen with the advert-period button and the two advert dialogs, as Home holds them.
void BuildScene(engine::Scene) {
  engine::Canvas* ui = DialogLook::CreateCanvas("Canvas", 0);
  AdViews::CreateAdTimeButton(ui->transform(), {500, 250});
  engine::Canvas* dialogs = DialogLook::CreateCanvas("DialogCanvas", DialogLook::DIALOG_SORTING);
  auto* container = dialogs->gameObject()->AddComponent<Vantic::Dialog::DialogContainer>();
  container->background = DialogLook::CreateBackground(dialogs->transform());
  // The list is filled before OnValidate() is called, so the container sees the complete set of
  // dialogs at that point.
  for (engine::Component* d : AdViews::CreateDialogs(dialogs->transform()).all()) container->dialogList.emplace_back(d);
  container->OnValidate();
}

// Gives each test its own server, app and temporary folder. The server runs in real time while the
// app moves only when stepped, and the helpers below keep the two together.
class AdsTest : public ::testing::Test {
 protected:
  void SetUp() override { Start(""); }
  void TearDown() override { Stop(); }

  // Clears cached state first, then starts the server, points the client at its address, and only
  // then builds the app, managers and scene. The order matters: the address comes from the started
  // server, and the managers must be registered before RuntimeInitializeApplication() runs.
  void Start(const std::string& zone) {
    engine::Prefs::SetFolder(folder.path() / "prefs");
    PrefsData::ForgetLoadedState();
    Cache::Clear();
    server::ServerConfig config = server::EmbeddedConfig(folder.path().string());
    config.random_seed = 5;
    config.player_requests_per_second = 0;
    config.log_requests = false;
    config.time_zone = zone;
    server_ = std::make_unique<server::GameServer>(config);
    server_->Start();
    AppWebAccess::SetHostUrl(server_->base_url());
    ads = &engine::AdvertService::Use<engine::ScriptedAdvertService>();
    app_ = std::make_unique<engine::App>(engine::AppOptions{});
    SystemScene::ClearManagers();
    SystemScene::AddManager("ServerAccess", [](engine::GameObject& root) { AccessSystem::Build(root); });
    SystemScene::AddManager("Advertiser", Advertiser::Build);
    SystemScene::Register();
    engine::SceneManager::Register(kScene, BuildScene);
    engine::SceneManager::LoadScene(kScene);
    Initialize::RuntimeInitializeApplication();
    Step();
  }
  // Destroys the app before the server, so its components are gone before the server they talk to.
  // The static state is reset as well, because it would otherwise carry over into the next
  // Start(), which may come within the same test.
  void Stop() {
    app_.reset();
    server_.reset();
    engine::AdvertService::SetCurrent(nullptr);
    AppWebAccess::SetHostUrl("");
    SystemScene::ClearManagers();
    Cache::Clear();
    PrefsData::ForgetLoadedState();
    engine::Prefs::Close();
    engine::Prefs::SetFolder({});
  }

  void Step() {
    // A pending reply needs real time to arrive. Without this short sleep the loop could run
    // through many simulated seconds before the server had answered.
    if (Vantic::AccessManager::IsRequesting()) std::this_thread::sleep_for(std::chrono::microseconds(300));
    app_->Step(kFrame);
  }
  // Steps until `done` holds, and returns whether it did. `seconds` is game time, but the loop
  // goes on past it while a request is pending, so a slow reply doesn't fail the wait. The 30 s
  // limit on the real clock ends a wait that would otherwise hang.
  bool StepUntil(const std::function<bool()>& done, float seconds = 10) {
    const double end = engine::Time::timeAsDouble() + seconds;
    const auto wallEnd = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (engine::Time::timeAsDouble() < end || Vantic::AccessManager::IsRequesting()) {
      if (done()) return true;
      if (std::chrono::steady_clock::now() > wallEnd) return false;
      Step();
    }
    // The last step may have met the condition, so it is tested once more.
    return done();
  }
  void Run(float seconds) {
    // The condition is never true, so the whole time is played, plus any request still pending at
    // its end.
    StepUntil([] { return false; }, seconds);
  }
  void Login() {
    bool done = false;
    ApiAccess::Title([&] { done = true; });
    ASSERT_TRUE(StepUntil([&] { return done; }));
  }
  // Returns null if no active button has the name. The search takes in inactive objects, so the
  // activeInHierarchy() test is what passes over a button of the same name in a hidden dialog.
  static engine::Button* Find(const char* name) {
    for (auto* b : engine::SceneManager::FindObjectsOfType<engine::Button>(true))
      if (b->gameObject()->name() == name && b->gameObject()->activeInHierarchy()) return b;
    return nullptr;
  }
  static void Press(const char* name) {
    engine::Button* b = Find(name);
    ASSERT_NE(b, nullptr) << name;
    b->Press();
  }
  template <class D>
  static D* Dialog() {
    return Vantic::Dialog::DialogManager::GetInstance().GetDialog<D>();
  }
  static AdTimeUi* Ui() { return engine::SceneManager::FindObjectOfType<AdTimeUi>(true); }
  static std::string Label() { return Ui()->text->text(); }
  static bool LabelShown() { return Ui()->labelObject->activeInHierarchy(); }
  static engine::GameObject* Backdrop() { return Advertiser::Instance()->advertiseBackGround.Get(); }

  testsupport::TempFolder folder{"dewlets-ads"};
  std::unique_ptr<server::GameServer> server_;
  std::unique_ptr<engine::App> app_;
  engine::ScriptedAdvertService* ads = nullptr;
};

TEST_F(AdsTest, AdvertiserRunsOneActionPerEndingAndHidesItsBackdrop) {
  ASSERT_NE(Advertiser::Instance(), nullptr);
  EXPECT_EQ(ads->initializeCalls(), 1);
  EXPECT_EQ(ads->gameId(), "3948261");  // from _Vantic/AdvertisementSetting

  // The first case pairs Finished with an advert that isn't ready and still expects "failed":
  // readiness is decided before the result counts. The last, a result cast from 7, expects no
  // action at all, yet the backdrop must still go away.
  struct Case {
    bool ready;
    engine::AdvertResult result;
    const char* expected;
  } cases[] = {
      {false, engine::AdvertResult::Finished, "failed"},
      {true, engine::AdvertResult::Skipped, "skipped"},
      {true, engine::AdvertResult::Finished, "success"},
      {true, engine::AdvertResult::Failed, "failed"},
      {true, static_cast<engine::AdvertResult>(7), ""},
  };
  for (const Case& c : cases) {
    ads->SetReady(c.ready);
    ads->SetResult(c.result);
    // The actions append to this string, so a second call would show up as doubled or joined
    // words.
    std::string ran;
    Advertiser::Instance()->ShowRewardedAdvertisement([&] { ran += "success"; }, [&] { ran += "skipped"; },
                                                      [&] { ran += "failed"; });
    if (c.ready) {
      // The advert plays behind the backdrop until the service answers on a later frame.
      EXPECT_TRUE(Backdrop()->activeSelf());
      EXPECT_EQ(ran, "");
    }
    Step();
    Step();
    EXPECT_EQ(ran, c.expected) << engine::AdvertResultName(c.result);
    EXPECT_FALSE(Backdrop()->activeSelf());
  }
  // Not ready: nothing was put on screen.
  EXPECT_EQ(ads->shownCount(), 4);
}

TEST_F(AdsTest, FinishedAdvertStartsThePeriodOnTheServerAndTheCountdown) {
  Login();
  Run(1.2f);  // past the button's creation
  engine::Button* button = Find("AdTimeButton");
  ASSERT_NE(button, nullptr);
  EXPECT_TRUE(button->interactable());
  EXPECT_FALSE(LabelShown());

  // Cancel: no advert.
  Press("AdTimeButton");
  Run(0.3f);
  ASSERT_TRUE(Dialog<AdDialog>()->IsShow());
  Press("CancelButton");
  Run(1.0f);
  EXPECT_EQ(ads->shownCount(), 0);

  // Skipped: nothing changes.
  ads->SetResult(engine::AdvertResult::Skipped);
  Press("AdTimeButton");
  Run(0.3f);
  Press("OkButton");
  Run(1.0f);
  EXPECT_EQ(ads->shownCount(), 1);
  EXPECT_FALSE(Ui()->isRunning());
  EXPECT_TRUE(Cache::UserData()->userAd()->ad_time.empty());

  // Finished: the server starts the period; the countdown shows ten minutes less what passed.
  ads->SetResult(engine::AdvertResult::Finished);
  Press("AdTimeButton");
  Run(0.3f);
  Press("OkButton");
  // The period starts only after a round trip to the server, so this waits on the state and not
  // for a fixed time.
  ASSERT_TRUE(StepUntil([] { return Ui()->isRunning(); }, 5));
  EXPECT_FALSE(Cache::UserData()->userAd()->ad_time.empty());
  // One skipped and one finished advert; the cancelled dialog added none.
  EXPECT_EQ(ads->shownCount(), 2);
  Step();
  EXPECT_TRUE(LabelShown());
  // As soon as any part of a second has passed, 600 s becomes 599.x, which is cut down to 09:59
  // and not rounded up to 10:00.
  EXPECT_EQ(Label(), "あと 09:59");
  EXPECT_FALSE(button->interactable());
  Run(1.5f);  // the click lock ends; the period keeps the button off
  EXPECT_FALSE(button->interactable());

  // Together with the 1.5 s already run, this goes past the end of the ten minutes, so the button
  // must have come back by itself.
  Run(600);
  EXPECT_FALSE(Ui()->isRunning());
  EXPECT_FALSE(LabelShown());
  EXPECT_TRUE(button->interactable());
  EXPECT_EQ(button->image()->color(), engine::Color::white());
}

TEST_F(AdsTest, AdvertNotReadyShowsTheErrorDialogAndNoAdvert) {
  Login();
  Run(1.2f);
  ads->SetReady(false);
  Press("AdTimeButton");
  Run(0.3f);
  Press("OkButton");
  Run(0.5f);
  EXPECT_EQ(ads->shownCount(), 0);
  EXPECT_TRUE(Dialog<AdvertiseErrorModal>()->IsShow());
  EXPECT_FALSE(Backdrop()->activeSelf());
  EXPECT_FALSE(Ui()->isRunning());
}

TEST_F(AdsTest, PeriodLastsTenMinutesWhateverTheServersZone) {
  // A server fourteen hours ahead of this machine's clock (and one far behind): the countdown
  // still starts at ten minutes.
  for (const char* zone : {"Pacific/Kiritimati", "Pacific/Pago_Pago"}) {
    // SetUp() has already started a server with an empty zone, so each round takes it down before
    // starting one in the zone under test.
    Stop();
    Start(zone);
    Login();
    bool done = false;
    // Asks the server for the period directly, with no button or advert involved.
    ApiAccess::AdTime([&] { done = true; });
    ASSERT_TRUE(StepUntil([&] { return done; }));
    ASSERT_TRUE(AdTime::IsFeverTime()) << zone;
    auto left = AdPeriod::SecondsLeft(*Cache::UserData(), engine::Time::realtimeAsDouble());
    ASSERT_TRUE(left);
    // The slack of 1.5 s covers times given in whole seconds and the moments between the reply and
    // this reading.
    EXPECT_NEAR(*left, 600, 1.5) << zone;
  }
}

TEST(AdPeriodTest, TimeLeftComesFromTheReplysOwnClock) {
  u_ad ad;
  // The end is 600 s after the server time in the reply, and 100.3 - 100.0 = 0.3 s have passed
  // locally since, which leaves 599.7. Only differences within one clock are used, so the two
  // clocks need not agree.
  ad.ad_time = "2026-12-31 23:59:30";
  // Across a year's end, 9 min 59.7 s after the reply arrived at real time 100.
  auto left = AdPeriod::SecondsLeft(ad, "2026-12-31 23:49:30", 100.0, 100.3);
  ASSERT_TRUE(left);
  EXPECT_NEAR(*left, 599.7, 1e-9);
  EXPECT_EQ(AdTimeUi::LabelText(*left), "あと 09:59");
  EXPECT_EQ(AdTimeUi::LabelText(59.99), "あと 00:59");
  EXPECT_EQ(AdTimeUi::LabelText(3600 + 61), "あと 01:01");  // whole hours are not shown
  // Ended, empty, unreadable.
  EXPECT_LT(*AdPeriod::SecondsLeft(ad, "2027-01-01 00:00:00", 0, 0), 0);
  // An empty or unreadable end time gives no value, whereas an ended period gives a negative one:
  // the check above is 30 s past its end.
  ad.ad_time = "";
  EXPECT_FALSE(AdPeriod::SecondsLeft(ad, "2026-12-31 23:49:30", 0, 0));
  ad.ad_time = "tomorrow";
  EXPECT_FALSE(AdPeriod::SecondsLeft(ad, "2026-12-31 23:49:30", 0, 0));
}

TEST_F(AdsTest, PastOrUnreadablePeriodLeavesTheButtonAvailable) {
  for (const char* adTime : {"2001-01-01 00:00:00", "not a time"}) {
    nlohmann::json reply = {
        {"action", nlohmann::json::object()},
        {"common",
         {{"code", 200},
          {"server_time", "2026-06-01 12:00:00"},
          {"user_data", {{"u_ad", {{{"ad_time", adTime}, {"ad_count", 0}}}}}}}}};
    // Puts the reply straight into the cache, so the test controls both the period's end and the
    // server time without a request.
    ASSERT_TRUE(Cache::SetUserData(reply.dump()));
    // Loading the scene again builds a new button, which has to take its state from the data just
    // cached.
    engine::SceneManager::LoadScene(kScene);
    Run(0.5f);
    EXPECT_FALSE(AdTime::IsFeverTime()) << adTime;
    EXPECT_FALSE(LabelShown()) << adTime;
    EXPECT_TRUE(Find("AdTimeButton")->interactable()) << adTime;
  }
}

}  // namespace
