// The desktop advert: a card over everything with a 5-second bar on real time, skip before the
// end, finish after it, readiness and failure settings, and no touches reaching the game below.
#include <SDL.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <memory>
#include <optional>
#include <vector>

#include "engine/ads/AdvertClip.h"
#include "engine/ads/DesktopAdvertService.h"
#include "engine/core/App.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/platform/Platform.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

using namespace engine;

namespace {

class DesktopAdvertTest : public ::testing::Test {
 protected:
  void SetUp() override {
    pointer = &EventSystem::Instance().UseScriptedPointer();
    ads = &AdvertService::Use<DesktopAdvertService>();
    ads->Initialize("1234567", false);
  }
  void TearDown() override { AdvertService::SetCurrent(nullptr); }

  void Show() {
    ads->Show("rewardedVideo", [this](AdvertResult r) { results.push_back(r); });
  }
  // Taps a screen point (origin bottom-left, 1334 x 750).
  void Tap(Vector2 p) {
    pointer->Press(p);
    app.Step(1 / 60.0f);
    pointer->Release(p);
    app.Step(1 / 60.0f);
  }
  // A game button on an ordinary canvas, centred on the screen point `at`.
  Button* GameButton(Vector2 at, Vector2 size, int* clicks) {
    auto* root = GameObject::Create("GameCanvas");
    root->AddComponent<RectTransform>();
    root->AddComponent<CanvasScaler>();
    root->AddComponent<Canvas>()->SetSortingOrder(100);
    auto* go = GameObject::Create("GameButton", root->transform());
    auto* rt = go->AddComponent<RectTransform>();
    rt->SetSizeDelta(size);
    rt->SetAnchoredPosition({at.x - 667.0f, at.y - 375.0f});
    go->AddComponent<Image>();
    auto* b = go->AddComponent<Button>();
    b->onClick().AddListener([clicks] { ++*clicks; });
    return b;
  }

  static constexpr Vector2 kCloseButton{667.0f, 225.0f};  // the panel's button, on the screen

  App app;
  ScriptedPointerSource* pointer = nullptr;
  DesktopAdvertService* ads = nullptr;
  std::vector<AdvertResult> results;
};

TEST_F(DesktopAdvertTest, ClosingBeforeTheEndSkipsAndAfterItFinishes) {
  struct Case {
    const char* name;
    float watch;
    bool byPointer;  // tap the close button, or press it from code
    AdvertResult expected;
  };
  for (const Case& c : {Case{"tap at 1 s", 1.0f, true, AdvertResult::Skipped},
                        Case{"press at 4.8 s", 4.8f, false, AdvertResult::Skipped},
                        Case{"press at 5 s", 5.0f, false, AdvertResult::Finished},
                        Case{"tap at 7 s", 7.0f, true, AdvertResult::Finished}}) {
    SCOPED_TRACE(c.name);
    results.clear();
    Show();
    AdvertCard* card = ads->card();
    ASSERT_NE(card, nullptr);
    EXPECT_TRUE(ads->isShowing());
    EXPECT_FALSE(ads->IsReady("rewardedVideo"));
    app.RunFor(c.watch);
    if (c.byPointer) {
      Tap(kCloseButton);
    } else {
      card->closeButton()->Press();
    }
    EXPECT_TRUE(results.empty());  // the result comes from the frame loop on a later frame
    app.Step(1 / 60.0f);
    ASSERT_EQ(results.size(), 1u);
    EXPECT_EQ(results[0], c.expected);
    EXPECT_EQ(ads->card(), nullptr);
    app.RunFor(1.0f);
    EXPECT_EQ(results.size(), 1u);  // once only
    EXPECT_EQ(GameObject::Find("AdvertCard"), nullptr);
    EXPECT_TRUE(ads->IsReady("rewardedVideo"));
  }
}

TEST_F(DesktopAdvertTest, TheBarFillsOnRealTimeWhateverTheGameTimeScale) {
  Time::SetTimeScale(0);  // a paused game does not pause the advert
  Show();
  AdvertCard* card = ads->card();
  app.RunFor(2.5f);
  EXPECT_NEAR(card->progressFill()->fillAmount(), 0.5f, 0.02f);
  EXPECT_EQ(card->countdownLabel()->text(), "3");
  app.RunFor(3.0f);
  EXPECT_FLOAT_EQ(card->progressFill()->fillAmount(), 1.0f);
  EXPECT_EQ(card->countdownLabel()->text(), "0");
  Time::SetTimeScale(1);
  EXPECT_TRUE(results.empty());  // the player still has to close it
}

TEST_F(DesktopAdvertTest, WhileTheCardShowsTouchesDoNotReachTheGame) {
  int underPanel = 0, underBackdrop = 0;
  GameButton(kCloseButton, {300, 100}, &underPanel);       // right below the card's close button
  GameButton({100.0f, 650.0f}, {120, 120}, &underBackdrop);  // a corner outside the panel
  Show();
  Tap({100.0f, 650.0f});
  EXPECT_EQ(underBackdrop, 0);
  Tap(kCloseButton);  // closes the advert, and only that
  EXPECT_EQ(underPanel, 0);
  app.Step(1 / 60.0f);
  ASSERT_EQ(results.size(), 1u);
  Tap(kCloseButton);
  Tap({100.0f, 650.0f});
  EXPECT_EQ(underPanel, 1);
  EXPECT_EQ(underBackdrop, 1);
}

TEST_F(DesktopAdvertTest, ReadinessAndFailureRateAreSettings) {
  DesktopAdvertSettings s;
  s.ready = false;
  ads->SetSettings(s);
  EXPECT_FALSE(ads->IsReady("rewardedVideo"));
  Show();
  EXPECT_EQ(ads->card(), nullptr);
  EXPECT_TRUE(results.empty());
  app.Step(1 / 60.0f);
  EXPECT_EQ(results, std::vector<AdvertResult>{AdvertResult::Failed});

  s.ready = true;
  s.failureRate = 1.0f;
  ads->SetSettings(s);
  results.clear();
  EXPECT_TRUE(ads->IsReady("rewardedVideo"));  // ready, and still the show breaks off
  Show();
  EXPECT_EQ(ads->card(), nullptr);
  app.Step(1 / 60.0f);
  EXPECT_EQ(results, std::vector<AdvertResult>{AdvertResult::Failed});

  // Half the shows fail; the same seed gives the same run.
  auto run = [&] {
    s.failureRate = 0.5f;
    s.seed = 7;
    ads->SetSettings(s);
    std::vector<bool> shown;
    for (int i = 0; i < 40; ++i) {
      Show();
      shown.push_back(ads->card() != nullptr);
      if (AdvertCard* card = ads->card()) card->Close();
      app.Step(1 / 60.0f);
    }
    return shown;
  };
  std::vector<bool> first = run();
  auto failures = std::count(first.begin(), first.end(), false);
  EXPECT_GT(failures, 5);
  EXPECT_LT(failures, 35);
  EXPECT_EQ(run(), first);
}

TEST_F(DesktopAdvertTest, WithoutAGameIdentifierNothingIsEverReady) {
  LogCapture log;
  auto& fresh = AdvertService::Use<DesktopAdvertService>();
  fresh.Initialize("", false);
  EXPECT_FALSE(fresh.isInitialized());
  EXPECT_EQ(log.Count(LogLevel::Error, "game identifier"), 1);
  fresh.Show("rewardedVideo", [this](AdvertResult r) { results.push_back(r); });
  app.Step(1 / 60.0f);
  EXPECT_EQ(results, std::vector<AdvertResult>{AdvertResult::Failed});
}

TEST_F(DesktopAdvertTest, ACardTakenAwayUnclosedStillAnswersOnce) {
  Show();
  app.RunFor(1.0f);
  Object::DestroyImmediate(ads->card()->gameObject());
  app.RunFor(0.5f);
  EXPECT_EQ(results, std::vector<AdvertResult>{AdvertResult::Skipped});
}

// The card drawn over a bright game canvas on the software renderer.
TEST(DesktopAdvertDrawTest, TheCardCoversTheGameAndShowsItsJapaneseTexts) {
  ASSERT_TRUE(Platform::Init(PlatformOptions{true}));
  App app;
  RenderSystem* rs = RenderSystem::Install(DisplayOptions{});
  ASSERT_NE(rs, nullptr);
  auto* root = GameObject::Create("GameCanvas");
  root->AddComponent<RectTransform>();
  root->AddComponent<CanvasScaler>();
  root->AddComponent<Canvas>()->SetSortingOrder(1000);
  auto* red = GameObject::Create("Red", root->transform());
  auto* rt = red->AddComponent<RectTransform>();
  rt->SetAnchors({0, 0}, {1, 1});
  rt->SetSizeDelta({0, 0});
  red->AddComponent<Image>()->SetColor({1, 0, 0, 1});

  auto& ads = AdvertService::Use<DesktopAdvertService>();
  ads.Initialize("1234567", false);
  ads.Show("rewardedVideo", [](AdvertResult) {});
  app.Step(1 / 60.0f);

  auto pixel = [&](int x, int y) {
    rs->renderer().Flush();
    SDL_Surface* s = rs->display().surface();
    auto* p = static_cast<uint8_t*>(s->pixels) + (s->h - 1 - y) * s->pitch + x * 4;
    uint8_t r, g, b, a;
    SDL_GetRGBA(*reinterpret_cast<uint32_t*>(p), s->format, &r, &g, &b, &a);
    return std::array<int, 3>{r, g, b};
  };
  auto corner = pixel(20, 20);
  EXPECT_GT(corner[1], 220);  // the card fills the screen: its light face, not the red game
  auto panel = pixel(100, 375);
  EXPECT_GT(panel[1], 220);
  auto clip = pixel(667, 480);
  EXPECT_FALSE(clip[0] > 200 && clip[1] < 60) << "the clip plays where the game was";
  ASSERT_NE(GameObject::Find("Clip"), nullptr);
  EXPECT_NE(GameObject::Find("Clip")->GetComponent<AdvertClip>(), nullptr);
  for (const char* name : {"Title", "Message", "Label"}) {
    SCOPED_TRACE(name);
    auto* go = GameObject::Find(name);
    ASSERT_NE(go, nullptr);
    EXPECT_NE(go->GetComponent<Text>()->mainTexture(), nullptr);  // rasterised, so a font had the glyphs
  }
  EXPECT_EQ(GameObject::Find("Title")->GetComponent<Text>()->text(), "広告");
  EXPECT_EQ(GameObject::Find("Message")->GetComponent<Text>()->text(), "動画を見てね");
  EXPECT_EQ(GameObject::Find("Label")->GetComponent<Text>()->text(), "とじる");
  AdvertService::SetCurrent(nullptr);
}

}  // namespace
