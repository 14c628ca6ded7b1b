// The level-phone gate before the countdown.
#include <memory>

#include "CollectFixture.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "game/collect/GyroSystem.h"
#include "game/collect/HorizontalAlert.h"

using namespace collecttest;

namespace {

// Starts the gate on a scripted phone and records how often it opens and when.
class HorizontalAlertTest : public CollectTest {
 protected:
  void Start() {
    auto* go = engine::GameObject::Create("Gate");
    alert = go->AddComponent<HorizontalAlert>();
    notice = engine::GameObject::Create("Notice", go->transform());
    // Begins hidden, so a visible notice after Start was switched on by the gate.
    notice->SetActive(false);
    alert->AlertObject = notice;
    alert->StartAlert(std::make_shared<GyroSystem>(), [this] {
      ++calls;
      // Noted inside the callback, so the measured wait does not depend on when the test looks.
      openedAt = engine::Time::realtimeAsDouble();
    });
  }
  HorizontalAlert* alert = nullptr;
  engine::GameObject* notice = nullptr;
  int calls = 0;
  double openedAt = -1;
};

// The base fixture gives each test a fresh preference folder, so the flag is unset. Five seconds
// is well over the wait of one and a half, so a gate that ignored the flag would have opened.
TEST_F(HorizontalAlertTest, StaysShutWhileTheTutorialFlagIsUnsetEvenWhenFlat) {
  engine::Input::Scripted().SetTilt({0, 0});
  Start();
  EXPECT_TRUE(notice->activeSelf());
  app.RunFor(5.0f);
  EXPECT_EQ(calls, 0);
  EXPECT_TRUE(notice->activeSelf());
}

TEST_F(HorizontalAlertTest, OpensOneAndAHalfSecondsAfterTheFirstLevelFrame) {
  PrefsData::SaveIntData(HorizontalAlert::TutorialKey, 1);
  engine::Input::Scripted().SetTilt({0.5f, 0});
  app.Step(1.0f / 60);  // scripted motion takes effect at the next frame's sampling
  Start();
  app.RunFor(2.0f);
  EXPECT_EQ(calls, 0) << "tilted 30°";
  engine::Input::Scripted().SetTilt({0, 0});
  app.Step(1.0f / 60);
  app.Step(1.0f / 60);  // the first level frame
  const double level = engine::Time::realtimeAsDouble();
  // Tilting again during the wait does not stop it: the wait does not look again.
  engine::Input::Scripted().SetTilt({0.5f, 0.3f});
  app.RunUntil([this] { return calls > 0; }, 3.0f);
  EXPECT_EQ(calls, 1);
  // The margin of 0.05 s is three frames, room for the wait starting or ending on a frame
  // boundary.
  EXPECT_NEAR(openedAt - level, HorizontalAlert::WaitSecond, 0.05);
  EXPECT_FALSE(notice->activeSelf());
  EXPECT_TRUE(alert->opened());
  // Twice the wait again, to show that a gate that has opened does not call back a second time.
  app.RunFor(3.0f);
  EXPECT_EQ(calls, 1);
}

}  // namespace
