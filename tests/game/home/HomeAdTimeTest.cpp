// The advert-period button on the Home screen, with the period started on the game server
// ("user/adtime"): it counts down from the server's period and gives itself back when it ends.
#include <gtest/gtest.h>

#include "HomeFixture.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/ads/AdTimeUi.h"
#include "game/api/ApiAccess.h"
#include "vantic/net/AccessManager.h"

namespace hometest {
namespace {

TEST_F(HomeTest, TheAdvertButtonCountsDownTheServersPeriodAndFreesItselfAtTheEnd) {
  Login();
  bool done = false;
  ApiAccess::AdTime([&] { done = true; });
  // Waits for the access manager to fall idle as well as for the callback, so the period is in
  // place before Home opens.
  ASSERT_TRUE(StepUntil([&] { return done && !Vantic::AccessManager::IsRequesting(); }));
  OpenHome();
  Step(0.5f);

  engine::GameObject* go = engine::GameObject::Find("AdTimeButton");
  ASSERT_NE(go, nullptr);
  auto* button = go->GetComponent<engine::Button>();
  auto* ui = go->GetComponent<AdTimeUi>();
  engine::GameObject* label = engine::GameObject::Find("AdTimeText");
  ASSERT_TRUE(button && ui && label);
  EXPECT_TRUE(ui->isRunning());
  EXPECT_FALSE(button->IsInteractable());
  const std::string first = label->GetComponent<engine::Text>()->text();
  // The period is ten minutes and a little of it has already run, so the label is in the ninth
  // minute or still shows 10:00.
  EXPECT_TRUE(first.starts_with("あと 09:") || first == "あと 10:00") << first;

  // At least 60.5 of the 600 seconds are then gone, which leaves less than nine minutes.
  Step(60.0f);
  EXPECT_TRUE(label->GetComponent<engine::Text>()->text().starts_with("あと 08:"))
      << label->GetComponent<engine::Text>()->text();
  // With the half second and the minute already stepped this makes 602.5 seconds, just past the
  // end of the period.
  Step(9 * 60.0f + 2.0f);
  EXPECT_FALSE(ui->isRunning());
  EXPECT_TRUE(button->IsInteractable());
  EXPECT_EQ(engine::GameObject::Find("AdTimeText"), nullptr) << "the label goes with the period";
}

// No AdTime call is made here, so the button must start out free rather than be freed by a
// countdown.
TEST_F(HomeTest, WithoutAPeriodTheAdvertButtonIsAvailable) {
  Login();
  OpenHome();
  Step(0.5f);
  engine::GameObject* go = engine::GameObject::Find("AdTimeButton");
  ASSERT_NE(go, nullptr);
  EXPECT_TRUE(go->GetComponent<engine::Button>()->IsInteractable());
  EXPECT_FALSE(go->GetComponent<AdTimeUi>()->isRunning());
  EXPECT_EQ(engine::GameObject::Find("AdTimeText"), nullptr);
}

}  // namespace
}  // namespace hometest
