// Acceleration and attitude: the desktop emulations' documented figures, the scripted provider,
// the attitude filter behind real gyroscopes, and the axis conventions of the device providers.
#include <SDL.h>

#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/App.h"
#include "engine/core/Debug.h"
#include "engine/input/AttitudeFilter.h"
#include "engine/input/ControllerMotionProvider.h"
#include "engine/input/Input.h"
#include "engine/input/KeyboardTiltProvider.h"
#include "engine/input/MouseTiltProvider.h"
#include "engine/input/SensorMotionProvider.h"
#include "engine/input/Tilt.h"

namespace {

using namespace engine;

constexpr float kFrame = 1.0f / 60.0f;
// How the sifting round reads the tilt: a shake is a scaled sideways length over 0.17, and the
// phone is level when the attitude's x and y both lie strictly within ±0.1.
constexpr float kGameScale = 0.25f;
constexpr float kShakeLimit = 0.17f;
bool Shaking(Vector3 a) { return (a.xy() * kGameScale).magnitude() > kShakeLimit; }
bool Level(Quaternion q) { return std::fabs(q.x) < 0.1f && std::fabs(q.y) < 0.1f; }

void ExpectNear(Vector3 got, Vector3 want, float tol = 1e-4f) {
  EXPECT_NEAR(got.x, want.x, tol);
  EXPECT_NEAR(got.y, want.y, tol);
  EXPECT_NEAR(got.z, want.z, tol);
}

class TiltTest : public testing::Test {
 protected:
  void SetUp() override {
    Input::SetGyroEnabled(true);
    ASSERT_EQ(Input::motionSource(), MotionSource::Auto);
  }
  App app;
  ScriptedInput& script = Input::Scripted();
};

TEST_F(TiltTest, KeyboardTiltGivesTheDocumentedFigures) {
  const float s = std::sqrt(0.5f);
  struct Case {
    const char* what;
    std::vector<KeyCode> keys;
    Vector3 acceleration;
    bool shaking;
  };
  const Case cases[] = {
      {"nothing", {}, {0, 0, -1}, false},
      {"right", {KeyCode::RightArrow}, {0.5f, 0, -std::sqrt(0.75f)}, false},
      {"W is up", {KeyCode::W}, {0, 0.5f, -std::sqrt(0.75f)}, false},
      {"A is left", {KeyCode::A}, {-0.5f, 0, -std::sqrt(0.75f)}, false},
      {"down", {KeyCode::DownArrow}, {0, -0.5f, -std::sqrt(0.75f)}, false},
      {"diagonal keeps the magnitude", {KeyCode::UpArrow, KeyCode::RightArrow}, {0.5f * s, 0.5f * s, -std::sqrt(0.75f)}, false},
      {"opposites cancel", {KeyCode::LeftArrow, KeyCode::RightArrow}, {0, 0, -1}, false},
      {"shift left", {KeyCode::LeftShift, KeyCode::LeftArrow}, {-1, 0, 0}, true},
      {"shift diagonal", {KeyCode::RightShift, KeyCode::S, KeyCode::D}, {s, -s, 0}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    for (KeyCode k : c.keys) script.PressKey(k);
    app.RunFor(0.5f);  // longer than any slew
    ExpectNear(Input::acceleration(), c.acceleration, 1e-3f);
    EXPECT_EQ(Shaking(Input::acceleration()), c.shaking);
    EXPECT_EQ(Level(Input::gyroAttitude()), c.keys.empty() || c.acceleration.z == -1);
    EXPECT_EQ(Input::activeMotionSource(), MotionSource::Keyboard);
    for (KeyCode k : c.keys) script.ReleaseKey(k);
    app.RunFor(0.5f);
    ExpectNear(Input::acceleration(), {0, 0, -1});  // back to lying flat
    EXPECT_TRUE(Level(Input::gyroAttitude()));
  }
}

TEST_F(TiltTest, KeyboardTiltReachesItsTargetAtTheDocumentedRate) {
  script.PressKey(KeyCode::RightArrow);
  app.Step(kFrame);
  EXPECT_NEAR(Input::acceleration().x, KeyboardTiltProvider::kSlewRate * kFrame, 1e-5f);
  app.RunFor(0.1f);  // 7 frames in all: still on the way
  EXPECT_LT(Input::acceleration().x, 0.5f);
  app.Step(kFrame);  // 8 frames = 0.133 s > 0.125 s: arrived
  EXPECT_FLOAT_EQ(Input::acceleration().x, 0.5f);

  script.PressKey(KeyCode::LeftShift);  // from 0.5 g to 1 g: another 0.125 s
  app.RunFor(0.1f);
  EXPECT_LT(Input::acceleration().x, 1.0f);
  EXPECT_TRUE(Shaking(Input::acceleration()));  // the shake limit (0.68 g) is passed on the way
  app.RunFor(0.05f);
  EXPECT_FLOAT_EQ(Input::acceleration().x, 1.0f);
}

TEST_F(TiltTest, MouseTiltFollowsTheRightButtonDrag) {
  struct Case {
    Vector2 offset;  // pixels from the press point
    float x, y;      // sideways acceleration
    bool shaking;
  };
  const Case cases[] = {
      {{150, 0}, 0.5f, 0, false},
      {{0, -90}, 0, -0.3f, false},
      {{0, 210}, 0, 0.7f, true},
      {{900, 0}, 1.0f, 0, true},  // beyond 300 px: the phone on its edge
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.offset.x << "," << c.offset.y);
    script.MoveMouse({400, 300});
    script.PressMouseButton(1);
    script.MoveMouse(Vector2{400, 300} + c.offset);
    app.Step(kFrame);
    EXPECT_EQ(Input::activeMotionSource(), MotionSource::Mouse);
    EXPECT_NEAR(Input::acceleration().x, c.x, 1e-5f);
    EXPECT_NEAR(Input::acceleration().y, c.y, 1e-5f);
    EXPECT_EQ(Shaking(Input::acceleration()), c.shaking);
    EXPECT_FALSE(Level(Input::gyroAttitude()));
    script.ReleaseMouseButton(1);
    app.Step(kFrame);
    ExpectNear(Input::acceleration(), {0, 0, -1});  // flat at once
    EXPECT_EQ(Input::activeMotionSource(), MotionSource::Keyboard);
  }
}

TEST_F(TiltTest, ForcedAndScriptedSources) {
  // Keyboard only: the mouse drag no longer tilts.
  ASSERT_TRUE(Input::SetMotionSource("KEYBOARD"));
  script.PressMouseButton(1);
  script.MoveMouse({300, 0});
  app.Step(kFrame);
  ExpectNear(Input::acceleration(), {0, 0, -1});
  EXPECT_FALSE(Input::SetMotionSource("tilt-o-matic"));
  EXPECT_EQ(Input::motionSource(), MotionSource::Keyboard);

  // A missing device falls back to the automatic choice, with one warning.
  {
    LogCapture log;
    Input::SetMotionSource(MotionSource::Controller);
    app.RunFor(0.1f);
    EXPECT_EQ(log.Count(LogLevel::Warning, "controller"), 1);
    EXPECT_EQ(Input::activeMotionSource(), MotionSource::Mouse);  // the right button is still held
  }

  // Scripted: exactly what the test sets, from the next frame on.
  script.SetAcceleration({0.1f, -0.2f, -0.97f});
  EXPECT_EQ(Input::motionSource(), MotionSource::Scripted);
  app.Step(kFrame);
  ExpectNear(Input::acceleration(), {0.1f, -0.2f, -0.97f}, 0);
  script.SetAttitude(Quaternion::Euler(30, 0, 0));
  app.Step(kFrame);
  EXPECT_FALSE(Level(Input::gyroAttitude()));
  Input::SetGyroEnabled(false);
  EXPECT_EQ(Input::gyroAttitude(), Quaternion::identity());  // the gyroscope is off

  script.SetTilt({0.68f, 0});
  app.Step(kFrame);
  EXPECT_FALSE(Shaking(Input::acceleration()));  // exactly at the limit is not a shake
}

TEST(TiltMath, AttitudeOfALeaningPhone) {
  // Flat face up: identity. Upside down: half a turn.
  EXPECT_EQ(Tilt::AttitudeFromGravity({0, 0, -1}), Quaternion::identity());
  Quaternion down = Tilt::AttitudeFromGravity({0, 0, 1});
  EXPECT_NEAR(std::fabs(down.w), 0.0f, 1e-6f);
  // The attitude takes the reading to straight down, for any lean.
  for (Vector2 lean : {Vector2{0.5f, 0}, Vector2{-0.3f, 0.6f}, Vector2{0, -1}}) {
    Vector3 g = Tilt::AccelerationFromSideways(lean);
    ExpectNear(Tilt::AttitudeFromGravity(g) * g, {0, 0, -1}, 1e-5f);
  }
  // Up to about 11° of lean the phone counts as level.
  EXPECT_TRUE(Level(Tilt::AttitudeFromGravity(Tilt::AccelerationFromSideways({0.19f, 0}))));
  EXPECT_FALSE(Level(Tilt::AttitudeFromGravity(Tilt::AccelerationFromSideways({0.21f, 0}))));
}

TEST(TiltMath, AttitudeFilterFollowsTheGyroscopeAndSettlesOnGravity) {
  // Lying still but started wrong: the accelerometer pulls the estimate to its lean.
  AttitudeFilter f;
  f.Update({0, 0, -1}, {}, 0.01f);
  Vector3 lean = Tilt::AccelerationFromSideways({0.5f, 0});
  for (int i = 0; i < 300; ++i) f.Update(lean, {}, 0.01f);  // 3 s
  ExpectNear(f.attitude() * lean, {0, 0, -1}, 0.01f);

  // Turning 90° about y in one second: the gyroscope carries it even while the accelerometer is
  // busy measuring a shake (3 g is not trusted).
  AttitudeFilter g;
  g.Update({0, 0, -1}, {}, 0.01f);
  const float rate = 3.14159265f / 2;
  for (int i = 0; i < 100; ++i) g.Update({3, 0, 0}, {0, rate, 0}, 0.01f);
  Quaternion want = Quaternion::AngleAxis(90, {0, 1, 0});
  EXPECT_NEAR(std::fabs(g.attitude().y), std::fabs(want.y), 1e-3f);
  EXPECT_NEAR(std::fabs(g.attitude().w), std::fabs(want.w), 1e-3f);
}

TEST(TiltMath, DeviceAxesMapToTheGamesAxes) {
  // A phone lying flat reads (0, 0, -1) in every screen orientation; leaning its right edge down
  // in landscape reads +x on the screen although the sensor (portrait axes) sees -y.
  for (auto o : {SDL_ORIENTATION_PORTRAIT, SDL_ORIENTATION_LANDSCAPE, SDL_ORIENTATION_LANDSCAPE_FLIPPED,
                 SDL_ORIENTATION_PORTRAIT_FLIPPED})
    ExpectNear(SensorMotionProvider::ToScreenAxes({0, 0, -1}, o), {0, 0, -1});
  ExpectNear(SensorMotionProvider::ToScreenAxes({0, -0.5f, -0.87f}, SDL_ORIENTATION_LANDSCAPE), {0.5f, 0, -0.87f});
  // A controller held level reads +1 g up out of its face (SDL), which is a phone lying flat.
  ExpectNear(ControllerMotionProvider::ToPhoneAxes(-Vector3{0, 1, 0}), {0, 0, -1});
  // Tipping its far edge down makes gravity lean away from the player: the phone's +y.
  ExpectNear(ControllerMotionProvider::ToPhoneAxes(-Vector3{0, 0.87f, 0.5f}), {0, 0.5f, -0.87f});
}

TEST(MotionSourceNames, ParseAndName) {
  for (MotionSource s : {MotionSource::Auto, MotionSource::Sensor, MotionSource::Controller, MotionSource::Keyboard,
                         MotionSource::Mouse, MotionSource::Scripted})
    EXPECT_EQ(ParseMotionSource(MotionSourceName(s)), s);
  EXPECT_EQ(ParseMotionSource("Mouse"), MotionSource::Mouse);
  EXPECT_FALSE(ParseMotionSource("mice"));
  EXPECT_EQ(MotionSourceNames(), "auto, sensor, controller, keyboard, mouse, scripted");
}

}  // namespace
